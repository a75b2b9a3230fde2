#!/usr/bin/env python3
"""Draws karvel.ico, the program's icon: a spanner crossed with a screwdriver on a black ground.

One image, 32 x 32 pixels, 24-bit colour, fully opaque (the AND mask is all zeros). Each pixel
is the average of 4 x 4 samples, so the edges are smooth against the black.
Run: python3 make_icon.py  (writes karvel.ico beside this script)
"""
import math
import os
import struct

SIZE = 32
SAMPLES = 4


def capsule(p, a, b):
    """Distance from p to the segment a-b, and the position along it (0..1)."""
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(p[0] - ax - t * dx, p[1] - ay - t * dy), t


def shade(colour, depth):
    """Rounds a part: light along its middle, darker towards its edges (depth 0..1)."""
    k = 1.15 - 0.55 * depth
    return tuple(min(255, c * k) for c in colour)


STEEL = (185, 192, 205)
SHAFT = (215, 215, 225)
FERRULE = (120, 120, 130)
HANDLE = (215, 35, 30)
STRIPE = (250, 200, 40)


def spanner(p):
    # Open jaw at the top right, a ring at the bottom left, a flat handle between.
    head = (23.5, 8.5)
    dist = math.hypot(p[0] - head[0], p[1] - head[1])
    if dist < 6.3:
        out = (p[0] - head[0], p[1] - head[1])
        along = (out[0] - out[1]) / math.sqrt(2)      # outwards, away from the handle
        across = abs(out[0] + out[1]) / math.sqrt(2)
        if (along > -0.5 and across < 2.3) or dist < 2.3:
            return None
        return shade(STEEL, dist / 6.3)
    ring = (7.0, 25.0)
    dist = math.hypot(p[0] - ring[0], p[1] - ring[1])
    if dist < 4.6:
        return None if dist < 2.2 else shade(STEEL, abs(dist - 3.4) / 1.2)
    d, _ = capsule(p, ring, head)
    if d < 2.2:
        return shade(STEEL, d / 2.2)
    return None


def screwdriver(p):
    # Blade from the top left down to a red handle with a yellow band at the bottom right.
    d, t = capsule(p, (27.0, 27.0), (19.5, 19.5))
    if d < 3.4:
        colour = STRIPE if 0.45 < t < 0.6 else HANDLE
        return shade(colour, d / 3.4)
    d, _ = capsule(p, (19.5, 19.5), (17.0, 17.0))
    if d < 2.2:
        return shade(FERRULE, d / 2.2)
    d, _ = capsule(p, (17.0, 17.0), (5.0, 5.0))
    if d < 1.3:
        return shade(SHAFT, d / 1.3)
    d, _ = capsule(p, (5.0, 5.0), (3.5, 3.5))
    if d < 0.9:
        return shade(SHAFT, d / 0.9)
    return None


def colour_at(x, y):
    p = (x, y)
    return screwdriver(p) or spanner(p) or (0, 0, 0)


def pixel(x, y):
    total = [0.0, 0.0, 0.0]
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            c = colour_at(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
            for i in range(3):
                total[i] += c[i]
    return tuple(int(round(v / SAMPLES ** 2)) for v in total)


def ico_bytes():
    rows = []
    for y in reversed(range(SIZE)):  # bottom row first
        row = b"".join(bytes((b, g, r)) for r, g, b in (pixel(x, y) for x in range(SIZE)))
        rows.append(row)
    xor = b"".join(rows)
    mask = bytes(4 * SIZE)  # 32 bits a row, all zero: every pixel opaque
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 24, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 24, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "karvel.ico"), "wb") as f:
        f.write(ico_bytes())
