# Shared by the sprite scripts: PNG writing, colours and the signed-distance rasteriser.
import math, struct, zlib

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

