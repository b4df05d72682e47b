# Writes the play screen's and settings popup's sprites: flat shapes drawn with anti-aliased
# edges (a signed distance per pixel), saved as RGBA PNG with only the standard library.
import math, struct, zlib, sys, os

def png(path, w, h, px):
    raw = b''.join(b'\x00' + bytes(px[y * w * 4:(y + 1) * w * 4]) for y in range(h))
    def chunk(t, d):
        c = struct.pack('>I', len(d)) + t + d
        return c + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
    data += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    open(path, 'wb').write(data)

def rrect_sd(x, y, w, h, r):
    # signed distance to a rounded rectangle centred in the image
    qx = abs(x - w / 2) - (w / 2 - r)
    qy = abs(y - h / 2) - (h / 2 - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r

def draw(w, h, layers):
    px = [0] * (w * h * 4)
    for y in range(h):
        for x in range(w):
            cx, cy = x + 0.5, y + 0.5
            out = [0.0, 0.0, 0.0, 0.0]
            for sd, col in layers:
                d = sd(cx, cy)
                a = max(0.0, min(1.0, 0.5 - d)) * col[3]
                if a <= 0: continue
                # "over" compositing
                oa = a + out[3] * (1 - a)
                for i in range(3):
                    out[i] = (col[i] * a + out[i] * out[3] * (1 - a)) / oa if oa > 0 else 0
                out[3] = oa
            k = (y * w + x) * 4
            px[k:k + 4] = [int(round(v * 255)) for v in out[:3]] + [int(round(out[3] * 255))]
    return px

def hexc(s, a=1.0):
    return (int(s[1:3], 16) / 255, int(s[3:5], 16) / 255, int(s[5:7], 16) / 255, a)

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
