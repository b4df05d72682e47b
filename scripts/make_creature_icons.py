# Writes each creature's icon (Avatar, 128 px) and large picture (BigAvatar, 256 px) from its
# catalog record: the side view of its shape in its body and fin colours, flat with a soft
# outline, so every tile and popup has a picture without hand-drawn art. Every other catalog
# record (bags, hats, pets, statues, tank models, upgrades, vehicles) and each catalog list gets a
# badge for its Avatar: its kind's sign on a tile whose colour comes from its ID. Standard
# library only.
#   python3 scripts/make_creature_icons.py assets
import colorsys, glob, json, math, os, sys, zlib

sys.path.insert(0, os.path.dirname(__file__))
from make_ui_sprites_lib import png, hexc  # noqa: E402

def ellipse(cx, cy, rx, ry):
    # an approximate signed distance, good enough for anti-aliased edges
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * min(rx, ry)

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r

def poly(pts):
    # signed distance to a convex or concave polygon (even-odd inside test)
    def sd(x, y):
        d, inside = 1e9, False
        n = len(pts)
        for i in range(n):
            (ax, ay), (bx, by) = pts[i], pts[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(x - ax - ex * t, y - ay - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey: inside = not inside
        return -d if inside else d
    return sd

def capsule(ax, ay, bx, by, r):
    def sd(x, y):
        ex, ey = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
        return math.hypot(x - ax - ex * t, y - ay - ey * t) - r
    return sd

def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)

def outlined(shape, color, edge=0.018):
    dark = tuple(c * 0.55 for c in color[:3]) + (color[3],)
    return [(lambda x, y: shape(x, y) - edge, dark), (shape, color)]

def eye(cx, cy, r=0.045):
    return [(circle(cx, cy, r), hexc('#ffffff')), (circle(cx + r * 0.25, cy, r * 0.55), hexc('#1b1b1b'))]

def fish(body, fin, length, height):
    # length and height in icon units, nose to the right
    rx = 0.34 * min(1.0, length / max(length, height))
    ry = max(0.08, min(0.3, rx * height / length))
    cx, cy = 0.56, 0.5
    tail = poly([(cx - rx * 0.8, cy), (cx - rx - 0.17, cy - ry - 0.06), (cx - rx - 0.12, cy), (cx - rx - 0.17, cy + ry + 0.06)])
    dorsal = poly([(cx - rx * 0.4, cy - ry * 0.7), (cx + rx * 0.05, cy - ry - 0.1), (cx + rx * 0.35, cy - ry * 0.75)])
    side = ellipse(cx - rx * 0.05, cy + ry * 0.25, rx * 0.25, ry * 0.18)
    return (outlined(union(tail, dorsal), fin) + outlined(ellipse(cx, cy, rx, ry), body) +
            [(side, fin)] + eye(cx + rx * 0.6, cy - ry * 0.2))

def icon(rec):
    body, fin = hexc(rec['bodyColor'][:7]), hexc(rec['finColor'][:7])
    sx, sy, sz = rec.get('modelSize', [0.4, 0.4, 0.6])
    rid = rec['ID']
    if rid == 'starfish':
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            r = 0.38 if i % 2 == 0 else 0.16
            pts.append((0.5 + r * math.cos(a), 0.52 + r * math.sin(a)))
        return outlined(poly(pts), body) + [(circle(0.5, 0.52, 0.05), fin)]
    if rid == 'sea_urchin':
        spines = [(capsule(0.5, 0.6, 0.5 + 0.4 * math.cos(a), 0.6 + 0.4 * math.sin(a), 0.02), fin)
                  for a in [math.pi + i * math.pi / 8 for i in range(9)]]
        dome = lambda x, y: max(ellipse(0.5, 0.62, 0.3, 0.26)(x, y), y - 0.66)
        return spines + outlined(dome, body)
    if rid == 'giant_clam':
        lower = lambda x, y: max(ellipse(0.5, 0.56, 0.38, 0.24)(x, y), 0.56 - y)
        upper = lambda x, y: max(ellipse(0.5, 0.5, 0.38, 0.26)(x, y), y - 0.5)
        ribs = [(capsule(0.5, 0.52, 0.5 + 0.34 * math.cos(a), 0.52 - 0.24 * math.sin(a), 0.012), fin)
                for a in [0.35 + i * 0.61 for i in range(5)]]
        return outlined(lower, body) + outlined(upper, body) + ribs + [(ellipse(0.5, 0.535, 0.3, 0.035), fin)]
    if rid == 'pipe':
        return (outlined(capsule(0.5, 0.22, 0.5, 0.78, 0.13), body) +
                outlined(ellipse(0.5, 0.24, 0.2, 0.07), fin) + outlined(ellipse(0.5, 0.76, 0.2, 0.07), fin))
    if rid == 'pearl':
        return outlined(circle(0.5, 0.52, 0.3), hexc('#efe9dc')) + [(circle(0.4, 0.42, 0.08), hexc('#ffffff', 0.9))]
    if rid == 'moon_jelly':
        tentacles = [(capsule(0.3 + 0.1 * i, 0.5, 0.3 + 0.1 * i + 0.03 * (-1) ** i, 0.85, 0.022), fin) for i in range(5)]
        bell = lambda x, y: max(ellipse(0.5, 0.5, 0.32, 0.3)(x, y), y - 0.52)
        return tentacles + outlined(bell, hexc('#c8b4ff')) + [(ellipse(0.5, 0.4, 0.14, 0.08), fin)]
    if rid == 'octopus':
        arms = [(capsule(0.5, 0.55, 0.18 + 0.128 * i, 0.86 - 0.04 * abs(i - 2.5), 0.045), fin) for i in range(6)]
        return arms + outlined(ellipse(0.5, 0.4, 0.26, 0.28), body) + eye(0.41, 0.45) + eye(0.59, 0.45)
    if rid == 'sea_turtle':
        flip = [(ellipse(0.3, 0.68, 0.12, 0.06), fin), (ellipse(0.68, 0.68, 0.12, 0.06), fin)]
        shell = lambda x, y: max(ellipse(0.48, 0.58, 0.3, 0.24)(x, y), y - 0.62)
        return (flip + outlined(ellipse(0.82, 0.55, 0.1, 0.08), fin) + outlined(shell, body) +
                [(ellipse(0.48, 0.5, 0.16, 0.08), hexc('#7fb24e'))] + eye(0.85, 0.53, 0.028))
    if rid == 'seahorse':
        return (outlined(capsule(0.52, 0.3, 0.5, 0.68, 0.12), body) + outlined(capsule(0.52, 0.26, 0.7, 0.2, 0.06), body) +
                outlined(capsule(0.5, 0.68, 0.36, 0.84, 0.05), fin) + [(ellipse(0.4, 0.5, 0.05, 0.12), fin)] + eye(0.56, 0.24, 0.035))
    if rid == 'conch_shell':
        spiral = poly([(0.2, 0.7), (0.5, 0.15), (0.82, 0.55), (0.65, 0.82)])
        return outlined(spiral, body) + [(ellipse(0.6, 0.62, 0.12, 0.15), fin)] + [(capsule(0.35, 0.55, 0.55, 0.3, 0.02), fin)]
    if rid == 'pufferfish':
        spikes = [(poly([(0.5 + 0.28 * math.cos(a - 0.15), 0.52 + 0.28 * math.sin(a - 0.15)),
                         (0.5 + 0.4 * math.cos(a), 0.52 + 0.4 * math.sin(a)),
                         (0.5 + 0.28 * math.cos(a + 0.15), 0.52 + 0.28 * math.sin(a + 0.15))]), fin)
                  for a in [i * math.pi / 6 for i in range(12)]]
        return spikes + outlined(circle(0.5, 0.52, 0.3), body) + eye(0.64, 0.45)
    if rid == 'stingray':
        wing = poly([(0.5, 0.22), (0.88, 0.5), (0.5, 0.7), (0.12, 0.5)])
        return ([(capsule(0.5, 0.62, 0.5, 0.92, 0.015), fin)] + outlined(wing, body) +
                [(ellipse(0.5, 0.5, 0.12, 0.09), fin)] + eye(0.44, 0.38, 0.03) + eye(0.56, 0.38, 0.03))
    layers = fish(body, fin, sz, sy)
    if rid == 'swordfish':
        layers = [(capsule(0.8, 0.49, 0.97, 0.46, 0.012), body)] + layers
    if rid == 'hammerhead':
        layers = layers + outlined(capsule(0.86, 0.36, 0.86, 0.64, 0.035), body)
    if rid == 'clownfish':
        # white bands clipped to the body
        body_sd = ellipse(0.56, 0.5, 0.34, 0.17)
        for bx in (0.43, 0.66):
            band = lambda x, y, bx=bx: max(abs(x - bx) - 0.035, body_sd(x, y) + 0.012)
            layers = layers + [(band, hexc('#ffffff'))]
        layers = layers + eye(0.56 + 0.34 * 0.6, 0.5 - 0.17 * 0.2)
    if rid == 'orca':
        layers = layers + [(ellipse(0.72, 0.47, 0.06, 0.035), fin), (ellipse(0.55, 0.56, 0.16, 0.05), fin)]
    return layers

def render(layers, size):
    px = [0] * (size * size * 4)
    for py in range(size):
        for qx in range(size):
            x, y = (qx + 0.5) / size, (py + 0.5) / size
            out = [0.0, 0.0, 0.0, 0.0]
            for sd, col in layers:
                a = max(0.0, min(1.0, 0.5 - sd(x, y) * size)) * col[3]
                if a <= 0: continue
                oa = a + out[3] * (1 - a)
                for i in range(3):
                    out[i] = (col[i] * a + out[i] * out[3] * (1 - a)) / oa
                out[3] = oa
            k = (py * size + qx) * 4
            px[k:k + 4] = [int(round(v * 255)) for v in out[:3]] + [int(round(out[3] * 255))]
    return px

# The sign of each kind of record, white on the badge's tile.
def sign(kind):
    if kind == 'bags':
        return [ellipse(0.5, 0.6, 0.22, 0.2), capsule(0.42, 0.36, 0.58, 0.36, 0.06)]
    if kind == 'hats':
        return [ellipse(0.5, 0.66, 0.3, 0.07), poly([(0.34, 0.66), (0.38, 0.34), (0.62, 0.34), (0.66, 0.66)])]
    if kind == 'pets':
        return [ellipse(0.5, 0.62, 0.15, 0.12)] + [circle(0.5 + dx, 0.4 + dy, 0.06)
                                                    for dx, dy in ((-0.17, 0.06), (-0.06, -0.04), (0.06, -0.04), (0.17, 0.06))]
    if kind == 'statues':
        return [poly([(0.32, 0.78), (0.38, 0.62), (0.62, 0.62), (0.68, 0.78)]), capsule(0.5, 0.5, 0.5, 0.6, 0.07),
                circle(0.5, 0.36, 0.1)]
    if kind == 'tankmodels':
        return [lambda x, y: max(abs(x - 0.5) - 0.26, abs(y - 0.54) - 0.2)]
    if kind == 'upgrades':
        return [poly([(0.5, 0.22), (0.76, 0.5), (0.6, 0.5), (0.6, 0.78), (0.4, 0.78), (0.4, 0.5), (0.24, 0.5)])]
    if kind == 'vehicles':
        return [capsule(0.3, 0.5, 0.7, 0.5, 0.1), circle(0.33, 0.68, 0.09), circle(0.67, 0.68, 0.09)]
    # creatures (the catalog list's own badge)
    return [ellipse(0.54, 0.5, 0.22, 0.14), poly([(0.36, 0.5), (0.22, 0.36), (0.22, 0.64)])]

def badge(rid, kind):
    hue = (zlib.crc32(rid.encode()) % 360) / 360.0
    tile = colorsys.hsv_to_rgb(hue, 0.5, 0.85) + (1.0,)
    white = hexc('#ffffff')
    round_tile = lambda x, y: math.hypot(max(abs(x - 0.5) - 0.32, 0), max(abs(y - 0.5) - 0.32, 0)) - 0.12
    return outlined(round_tile, tile) + [(union(*sign(kind)), white)]

# The catalog folder a record lives in names its kind; a list names it in its Avatar's file name.
KINDS = {'Bags': 'bags', 'Hats': 'hats', 'Pets': 'pets', 'Statues': 'statues', 'TankModels': 'tankmodels',
         'Upgrades': 'upgrades', 'Vehicles': 'vehicles'}

def badges(assets):
    records = [(f, KINDS[os.path.basename(os.path.dirname(f))]) for folder in KINDS
               for f in sorted(glob.glob(os.path.join(assets, 'Datas', folder, '*.asset.json')))]
    records += [(f, None) for f in sorted(glob.glob(os.path.join(assets, 'Datas', '*.asset.json')))]
    for f, kind in records:
        rec = json.load(open(f))['fields']
        avatar = rec.get('Avatar')
        if not avatar:
            continue
        kind = kind or os.path.basename(avatar)
        path = os.path.join(assets, avatar + '.png')
        os.makedirs(os.path.dirname(path), exist_ok=True)
        png(path, 128, 128, render(badge(rec.get('ID') or avatar, kind), 128))
        print(path)

def main(assets):
    folder = os.path.join(assets, 'Datas', 'Mariners')
    for name in sorted(os.listdir(folder)):
        rec = json.load(open(os.path.join(folder, name)))['fields']
        layers = icon(rec)
        for field, size in (('Avatar', 128), ('BigAvatar', 256)):
            path = os.path.join(assets, rec[field] + '.png')
            os.makedirs(os.path.dirname(path), exist_ok=True)
            png(path, size, size, render(layers, size))
            print(path)
    badges(assets)

main(sys.argv[1] if len(sys.argv) > 1 else 'assets')
