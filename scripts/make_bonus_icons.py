# Writes the bonus items' pictures: one 128 x 128 round badge per item (Sprites/Bonus/<id>.png),
# plus the play-ad mark the offer buttons carry (Sprites/Bonus/watch_ad.png).
import math, os, sys

sys.path.insert(0, os.path.dirname(__file__))
from make_ui_sprites_lib import png, rrect_sd, draw, hexc  # noqa: E402

out = sys.argv[1]
os.makedirs(os.path.join(out, 'Bonus'), exist_ok=True)
S = 128
c = S / 2

def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r

def box(cx, cy, w, h, r):
    return lambda x, y: rrect_sd(x - cx + w / 2, y - cy + h / 2, w, h, r)

def badge(face):
    return [(disc(c, c + 3, 60), hexc('#08324d', 0.35)), (disc(c, c, 60), hexc('#ffffff')), (disc(c, c, 53), hexc(face))]

def bolt(w):
    return lambda x, y: max(abs((x - c) * 0.8 + (y - c) * 0.45) - w, abs(y - c) - 40)

icons = {
    # a lightning bolt on orange: a faster walk
    'speed_boost': badge('#f29a1f') + [(bolt(11), hexc('#fff3b0')), (bolt(5), hexc('#ffd34d'))],
    # a glass tank with water and a fish
    'glass_tank': badge('#1f8fcf') + [
        (box(c, c + 6, 66, 58, 10), hexc('#dff4ff', 0.95)),
        (box(c, c + 16, 58, 34, 6), hexc('#39a9e0')),
        (lambda x, y: math.hypot((x - c) / 1.6, y - (c + 14)) - 7, hexc('#f29a1f')),
        (box(c, c - 26, 74, 8, 4), hexc('#0b3c5d')),
    ],
    # a diver's arc over a wave, three stars
    'dive_styles': badge('#39b54a') + [
        (lambda x, y: abs(math.hypot(x - c, y - (c + 26)) - 36) - 5 if y < c + 26 else 1e9, hexc('#ffffff')),
        (lambda x, y: (y - (c + 30 + 5 * math.sin((x - c) / 8))) * -1 if y > c + 24 and abs(x - c) < 44 else 1e9,
         hexc('#1f8fcf')),
        (disc(c - 26, c - 22, 6), hexc('#ffd34d')), (disc(c, c - 34, 6), hexc('#ffd34d')), (disc(c + 26, c - 22, 6), hexc('#ffd34d')),
    ],
}
for name, layers in icons.items():
    png(os.path.join(out, 'Bonus', name + '.png'), S, S, draw(S, S, layers))

# a play triangle in a rounded frame
A = 64
def tri(x, y):
    dx, dy = x - (A / 2 - 4), y - A / 2
    return max(-dx - 10, dx * 0.5 + abs(dy) * 0.87 - 8)
png(os.path.join(out, 'Bonus', 'watch_ad.png'), A, A, draw(A, A, [
    (lambda x, y: rrect_sd(x, y, A, A - 8, 12), hexc('#ffffff')),
    (lambda x, y: rrect_sd(x - 4, y - 4, A - 8, A - 16, 9), hexc('#e8452c')),
    (tri, hexc('#ffffff')),
]))
