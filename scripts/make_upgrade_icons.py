# Writes the upgrade screen's pictures: one 128 x 128 icon per upgrade (Sprites/Upgrades/<id>.png)
# and a white rounded button face that the rows and buttons tint (UI/button.png, nine-sliced).
import math, os, sys

sys.path.insert(0, os.path.dirname(__file__))
from make_ui_sprites_lib import png, rrect_sd, draw, hexc  # noqa: E402

out = sys.argv[1]
os.makedirs(os.path.join(out, 'Upgrades'), exist_ok=True)
S = 128
c = S / 2

def box(cx, cy, w, h, r):
    return lambda x, y: rrect_sd(x - cx + w / 2, y - cy + h / 2, w, h, r)

def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)

def chevron(cx, cy, size, width):
    # a ">" made of two slanted bars
    def sd(x, y):
        dx, dy = x - cx, abs(y - cy)
        return abs(dx + dy - size * 0.5) * 0.7071 - width / 2 if dy < size * 0.6 else 1e9
    return sd

shadow = hexc('#08324d', 0.35)
icons = {
    # a sack with its tie and a plus
    'bag_capacity': [
        (box(c, c + 12, 76, 70, 26), hexc('#8a5a33')),
        (box(c, c + 12, 64, 58, 20), hexc('#c48a4e')),
        (box(c, c - 30, 40, 14, 6), hexc('#8a5a33')),
        (union(box(c, c + 14, 30, 8, 3), box(c, c + 14, 8, 30, 3)), hexc('#ffffff')),
    ],
    # two chevrons: faster workers
    'bot_speed': [
        (chevron(c - 14, c, 52, 14), hexc('#1f8fcf')),
        (chevron(c + 16, c, 52, 14), hexc('#39b54a')),
    ],
    # a diver's arc over a wave
    'dive_style': [
        (lambda x, y: abs(math.hypot(x - c, y - (c + 30)) - 44) - 6 if y < c + 30 else 1e9, hexc('#f29a1f')),
        (lambda x, y: (y - (c + 34 + 7 * math.sin((x - c) / 9))) * -1 if y > c + 28 else 1e9, hexc('#1f8fcf')),
        (lambda x, y: math.hypot(x - (c + 44), y - (c + 8)) - 10, hexc('#ffd34d')),
    ],
    # a lightning bolt: swift feet
    'player_speed': [
        (lambda x, y: max(abs((x - c) * 0.8 + (y - c) * 0.45) - 10, abs(y - c) - 50), hexc('#ffd34d')),
        (lambda x, y: max(abs((x - c) * 0.8 + (y - c) * 0.45) - 4, abs(y - c) - 42), hexc('#e0a800')),
    ],
}
for name, layers in icons.items():
    png(os.path.join(out, 'Upgrades', name + '.png'), S, S, draw(S, S, layers))

B = 96
png(os.path.join(out, 'UI/button.png'), B, B, draw(B, B, [
    (lambda x, y: rrect_sd(x, y + 3, B, B - 3, 30), shadow),
    (lambda x, y: rrect_sd(x, y - 1, B, B - 4, 30), hexc('#ffffff')),
]))
