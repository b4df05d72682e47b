#!/usr/bin/env python3
"""Draws the ground's tileable textures (standard library only) into assets/Sprites/Ground.

sand.png: soft wind ripples and speckles around white, so that a material's colour tints it.
Run: python3 tools/artgen/make_ground_textures.py assets/Sprites
"""
import math
import os
import random
import struct
import sys
import zlib


def write_png(path, width, height, rgba):
    raw = b"".join(b"\x00" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def periodic_noise(n, cells, rng):
    """Smooth value noise that wraps around an n x n tile, `cells` lattice cells across."""
    lattice = [[rng.random() for _ in range(cells)] for _ in range(cells)]
    out = [[0.0] * n for _ in range(n)]
    for y in range(n):
        for x in range(n):
            fx, fy = x * cells / n, y * cells / n
            x0, y0 = int(fx), int(fy)
            tx, ty = fx - x0, fy - y0
            tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
            a = lattice[y0 % cells][x0 % cells]
            b = lattice[y0 % cells][(x0 + 1) % cells]
            c = lattice[(y0 + 1) % cells][x0 % cells]
            d = lattice[(y0 + 1) % cells][(x0 + 1) % cells]
            out[y][x] = (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty
    return out


def sand(n=128, seed=11):
    rng = random.Random(seed)
    broad, fine = periodic_noise(n, 4, rng), periodic_noise(n, 16, rng)
    rgba = []
    for y in range(n):
        for x in range(n):
            # Ripples run across the tile, bent by the broad noise; whole periods keep it tiling.
            ripple = math.sin(2 * math.pi * (3 * y / n + 0.6 * broad[y][x] + 0.15 * math.sin(2 * math.pi * x / n)))
            v = 0.92 + 0.025 * ripple + 0.04 * (broad[y][x] - 0.5) + 0.03 * (fine[y][x] - 0.5)
            if rng.random() < 0.015:
                v -= 0.04  # a darker grain
            c = max(0, min(255, round(v * 255)))
            rgba += [c, c, max(0, c - 4), 255]
    return rgba


def main():
    out = os.path.join(sys.argv[1] if len(sys.argv) > 1 else "assets/Sprites", "Ground")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "sand.png"), 128, 128, sand())
    print("wrote", os.path.join(out, "sand.png"))


if __name__ == "__main__":
    main()
