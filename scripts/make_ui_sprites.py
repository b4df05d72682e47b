# Writes the play screen's and settings popup's sprites: flat shapes drawn with anti-aliased
# edges (a signed distance per pixel), saved as RGBA PNG with only the standard library.
import math, struct, zlib, sys, os

sys.path.insert(0, os.path.dirname(__file__))
from make_ui_sprites_lib import png, rrect_sd, draw, hexc  # noqa: E402

out = sys.argv[1]
# coin: a gold disc with a darker rim and an inner ring
W = 64
c = W / 2
png(os.path.join(out, 'coin.png'), W, W, draw(W, W, [
    (lambda x, y: math.hypot(x - c, y - c) - 30, hexc('#b8860b')),
    (lambda x, y: math.hypot(x - c, y - c) - 26, hexc('#ffd34d')),
    (lambda x, y: abs(math.hypot(x - c, y - c) - 17) - 2.2, hexc('#e0a800')),
    (lambda x, y: math.hypot(x - (c - 8), y - (c - 9)) - 5, hexc('#fff3b0', 0.8)),
]))
# a pill for the coin and level bars: dark translucent with a light edge
PW, PH = 320, 96
png(os.path.join(out, 'UI/pill.png'), PW, PH, draw(PW, PH, [
    (lambda x, y: rrect_sd(x, y, PW, PH, 46), hexc('#ffffff', 0.9)),
    (lambda x, y: rrect_sd(x, y, PW - 8, PH - 8, 42) , hexc('#0b3c5d', 0.85)),
]))
# a round button face
RB = 150
rc = RB / 2
png(os.path.join(out, 'UI/round_button.png'), RB, RB, draw(RB, RB, [
    (lambda x, y: math.hypot(x - rc, y - rc + 3) - 70, hexc('#08324d', 0.5)),
    (lambda x, y: math.hypot(x - rc, y - rc) - 68, hexc('#ffffff')),
    (lambda x, y: math.hypot(x - rc, y - rc) - 61, hexc('#1f8fcf')),
]))
# gear: a ring with eight teeth
G = 96
gc = G / 2
def gear(x, y):
    dx, dy = x - gc, y - gc
    r = math.hypot(dx, dy)
    ang = math.atan2(dy, dx)
    tooth = 0.5 + 0.5 * math.cos(8 * ang)
    outer = 30 + 9 * max(0.0, min(1.0, (tooth - 0.35) * 3))
    return max(r - outer, 13 - r)
png(os.path.join(out, 'UI/gear.png'), G, G, draw(G, G, [(gear, hexc('#ffffff'))]))
# switches: on (green, knob right) and off (grey, knob left)
SW, SH = 200, 90
def switch(on):
    track = hexc('#39b54a') if on else hexc('#9aa5ad')
    kx = SW - SH / 2 if on else SH / 2
    return draw(SW, SH, [
        (lambda x, y: rrect_sd(x, y, SW, SH, 45), track),
        (lambda x, y: math.hypot(x - kx, y - SH / 2) - 36, hexc('#ffffff')),
    ])
png(os.path.join(out, 'UI/switch_on.png'), SW, SH, switch(True))
png(os.path.join(out, 'UI/switch_off.png'), SW, SH, switch(False))
# the popup panel (nine-sliced: 40 px corners) and the close button
P = 128
png(os.path.join(out, 'UI/panel.png'), P, P, draw(P, P, [
    (lambda x, y: rrect_sd(x, y, P, P, 36), hexc('#0b3c5d')),
    (lambda x, y: rrect_sd(x, y, P - 12, P - 12, 30), hexc('#fff8e7')),
]))
CB = 100
cc = CB / 2
def cross(x, y):
    dx, dy = abs(x - cc), abs(y - cc)
    a = abs(dx - dy) / math.sqrt(2) - 5
    return max(a, max(dx, dy) - 22)
png(os.path.join(out, 'UI/close_button.png'), CB, CB, draw(CB, CB, [
    (lambda x, y: math.hypot(x - cc, y - cc) - 47, hexc('#ffffff')),
    (lambda x, y: math.hypot(x - cc, y - cc) - 41, hexc('#e2483d')),
    (cross, hexc('#ffffff')),
]))
# the joystick: a soft ring with four chevrons round the rim, and a raised knob for the handle
JR = 300
jc = JR / 2
def chevron(angle):
    ux, uy = math.cos(angle), math.sin(angle)
    def sd(x, y):
        # in the chevron's frame: a along the arrow (outwards), b across it
        dx, dy = x - jc, y - jc
        a = dx * ux + dy * uy - 118
        b = -dx * uy + dy * ux
        arms = abs(abs(b) * 0.9 + a) - 4.5
        return max(arms, abs(b) - 17, abs(a) - 16)
    return sd
png(os.path.join(out, 'UI/joystick_ring.png'), JR, JR, draw(JR, JR, [
    (lambda x, y: math.hypot(x - jc, y - jc) - 146, hexc('#0b3c5d', 0.35)),
    (lambda x, y: abs(math.hypot(x - jc, y - jc) - 140) - 5, hexc('#ffffff', 0.85)),
    (lambda x, y: abs(math.hypot(x - jc, y - jc) - 96) - 2, hexc('#ffffff', 0.3)),
] + [(chevron(k * math.pi / 2), hexc('#ffffff', 0.9)) for k in range(4)]))
JH = 130
hc = JH / 2
png(os.path.join(out, 'UI/joystick_handle.png'), JH, JH, draw(JH, JH, [
    (lambda x, y: math.hypot(x - hc, y - hc + 4) - 62, hexc('#08324d', 0.45)),
    (lambda x, y: math.hypot(x - hc, y - hc) - 60, hexc('#ffffff')),
    (lambda x, y: math.hypot(x - hc, y - hc) - 52, hexc('#1f8fcf')),
    (lambda x, y: math.hypot(x - (hc - 16), y - (hc - 18)) - 14, hexc('#ffffff', 0.45)),
]))
# the swim ring's picture: a red and white striped ring with a darker rim and a shine
SR = 128
sc = SR / 2
def stripes(x, y):
    ang = math.atan2(y - sc, x - sc)
    band = math.cos(4 * ang)  # four red and four white segments
    ring = abs(math.hypot(x - sc, y - sc) - 40) - 19
    return max(ring, -band * 12)
os.makedirs(os.path.join(out, 'Vehicles'), exist_ok=True)
png(os.path.join(out, 'Vehicles/swim_ring.png'), SR, SR, draw(SR, SR, [
    (lambda x, y: abs(math.hypot(x - sc, y - sc) - 40) - 22, hexc('#a3261c')),
    (lambda x, y: abs(math.hypot(x - sc, y - sc) - 40) - 19, hexc('#fff8e7')),
    (stripes, hexc('#e2483d')),
    (lambda x, y: max(abs(math.hypot(x - sc, y - sc) - 47) - 3, (x - sc) + (y - sc) + 20), hexc('#ffffff', 0.55)),
]))
# the rating popup's stars: a gold five-pointed star, and the same star in a pale grey
ST = 128
stc = ST / 2
def star_sd(x, y, outer=56, inner=24):
    dx, dy = x - stc, stc - y + 4
    ang = (math.atan2(dx, dy) + math.pi / 5) % (2 * math.pi / 5) - math.pi / 5
    r = math.hypot(dx, dy)
    px, py = r * math.cos(ang), abs(r * math.sin(ang))
    # distance to the edge from the point (outer, 0) to the notch at 36 degrees
    ax, ay = outer, 0.0
    bx, by = inner * math.cos(math.pi / 5), inner * math.sin(math.pi / 5)
    ex, ey = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey)))
    d = math.hypot(px - (ax + t * ex), py - (ay + t * ey))
    inside = (px - ax) * ey - (py - ay) * ex < 0
    return -d if inside else d
def star(fill, rim):
    return draw(ST, ST, [
        (lambda x, y: star_sd(x, y) - 4, hexc(rim)),
        (lambda x, y: star_sd(x, y) + 2, hexc(fill)),
    ])
png(os.path.join(out, 'UI/star_on.png'), ST, ST, star('#ffd34d', '#b8860b'))
png(os.path.join(out, 'UI/star_off.png'), ST, ST, star('#dfe6ea', '#9aa5ad'))
