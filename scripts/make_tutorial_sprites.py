# Writes the tutorials' sprites: the pointing hand and the path arrow's chevron stripe, with the
# same anti-aliased shapes as the play screen's sprites.
import math, os, sys

sys.path.insert(0, os.path.dirname(__file__))
from make_ui_sprites_lib import png, rrect_sd, draw, hexc  # noqa: E402

out = sys.argv[1]


def capsule(x, y, ax, ay, bx, by, r):
    # Distance to a segment, less the radius: a finger or a palm.
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * t, py - dy * t) - r


# a hand pointing up with its index finger: white with a dark outline
H = 128
def hand(x, y, grow):
    return min(capsule(x, y, 52, 22, 52, 70, 11 + grow),   # index finger
               capsule(x, y, 58, 72, 78, 100, 26 + grow),  # palm
               capsule(x, y, 72, 62, 74, 76, 10 + grow),   # folded fingers
               capsule(x, y, 86, 66, 88, 82, 9 + grow),
               capsule(x, y, 36, 84, 46, 96, 9 + grow))    # thumb
png(os.path.join(out, 'UI/tutorial_hand.png'), H, H, draw(H, H, [
    (lambda x, y: hand(x, y, 5), hexc('#0b3c5d')),
    (lambda x, y: hand(x, y, 0), hexc('#ffffff')),
]))

# the path's stripe: chevrons along the line, on a soft band
SW, SH = 64, 32
def chevron(x, y):
    u = (SW - x % SW) - 18
    return abs(u - abs(y - SH / 2) * 0.9) - 6
png(os.path.join(out, 'UI/path_stripe.png'), SW, SH, draw(SW, SH, [
    (lambda x, y: abs(y - SH / 2) - 14, hexc('#ffffff', 0.35)),
    (lambda x, y: max(chevron(x, y), abs(y - SH / 2) - 12), hexc('#ffd34d')),
]))
