# Writes the more-fish popup's wheel: a half dial of multiplier segments and the needle that
# swings over it. The segments' edges are the angles the popup reads its multiplier from
# (0 straight up, positive to the left, as a needle turned about z).
# Run: python3 scripts/make_reward_sprites.py assets/Sprites
import math, sys, os

sys.path.insert(0, os.path.dirname(__file__))
from make_ui_sprites_lib import png, draw, hexc  # noqa: E402

out = sys.argv[1]
SEGMENTS = [(-90, -72.2, 2), (-72.2, -44.5, 3), (-44.5, -15.3, 5), (-15.3, 15.1, 7),
            (15.1, 43.4, 5), (43.4, 74, 3), (74, 90, 2)]
COLOURS = {2: '#3a8fd6', 3: '#39b54a', 5: '#f39c12', 7: '#e2483d'}

DW, DH = 640, 340
cx, cy = DW / 2, DH - 10
R, HUB = 296, 64

def polar(x, y):
    dx, dy = x - cx, cy - y
    return math.hypot(dx, dy), math.degrees(math.atan2(-dx, dy))

def wedge(a, b, r0, r1):
    def sd(x, y):
        r, t = polar(x, y)
        across = max(a - t, t - b) * math.pi / 180 * max(r, 1)
        return max(r - r1, r0 - r, across, y - cy)
    return sd

layers = [(wedge(-90.5, 90.5, HUB - 8, R + 4), hexc('#0b3c5d'))]
for a, b, m in SEGMENTS:
    layers.append((wedge(a + 0.4, b - 0.4, HUB, R - 4), hexc(COLOURS[m])))
layers.append((wedge(-90.5, 90.5, HUB - 8, HUB + 4), hexc('#fff8e7')))
os.makedirs(os.path.join(out, 'UI'), exist_ok=True)
png(os.path.join(out, 'UI/wheel_dial.png'), DW, DH, draw(DW, DH, layers))

# the needle: a tapered white blade with a dark edge on a round hub near its foot
NW, NH = 60, 300
hub_y = NH - 30
def blade(grow):
    def sd(x, y):
        t = max(0.0, min(1.0, (hub_y - y) / (hub_y - 14)))
        half = 14 * (1 - t) + 3 + grow
        return max(abs(x - NW / 2) - half, 14 - grow - y, y - hub_y)
    return sd
png(os.path.join(out, 'UI/wheel_needle.png'), NW, NH, draw(NW, NH, [
    (blade(3), hexc('#0b3c5d')),
    (blade(0), hexc('#ffffff')),
    (lambda x, y: math.hypot(x - NW / 2, y - hub_y) - 26, hexc('#0b3c5d')),
    (lambda x, y: math.hypot(x - NW / 2, y - hub_y) - 20, hexc('#ffd34d')),
]))
