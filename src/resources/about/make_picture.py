#!/usr/bin/env python3
"""Draws the About dialog's picture: a spanner crossed with a screwdriver on a blue gradient,
the motif of the program's icon. Writes a PPM and lets ImageMagick encode it as a baseline
JPEG of 209 x 157 pixels with three components (YCbCr).

Run once by hand when the picture changes; the build only uses the committed about.jpg:
    python3 make_picture.py && git add about.jpg
Needs ImageMagick's `convert` (scripts/setup installs it)."""
import math
import os
import subprocess
import sys
import tempfile

W, H = 209, 157
# The dialog shows only the top-left 206 x 137 pixels; the motif stays inside them.
VISIBLE_W, VISIBLE_H = 206, 137
SS = 4  # samples per pixel along each axis
# Debian's ImageMagick, even where another `convert` comes first on the PATH.
CONVERT = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"


def seg_dist(px, py, ax, ay, bx, by):
    """Distance from P to the segment AB, and where along AB (0..1) the nearest point lies."""
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    qx, qy = ax + t * dx, ay + t * dy
    return math.hypot(px - qx, py - qy), t


def to_local(px, py, ox, oy, angle):
    """P in the frame of a part whose axis starts at O and points along angle."""
    c, s = math.cos(angle), math.sin(angle)
    x, y = px - ox, py - oy
    return x * c + y * s, -x * s + y * c


def background(x, y):
    t = (x / W) * 0.45 + (y / H) * 0.55
    top, bottom = (28, 52, 96), (70, 128, 168)
    r, g, b = (top[i] + (bottom[i] - top[i]) * t for i in range(3))
    # A soft light behind the tools.
    glow = math.exp(-(((x - 103) / 70) ** 2 + ((y - 68) / 55) ** 2))
    return (r + 60 * glow, g + 60 * glow, b + 50 * glow)


# Spanner: from the lower left up to the upper right; open jaw at the top, ring at the bottom.
SP_A, SP_B = (42.0, 118.0), (160.0, 24.0)
SP_ANGLE = math.atan2(SP_B[1] - SP_A[1], SP_B[0] - SP_A[0])
SP_LEN = math.hypot(SP_B[0] - SP_A[0], SP_B[1] - SP_A[1])

# Screwdriver: handle at the upper left, blade down to the lower right.
SD_A, SD_B = (40.0, 26.0), (166.0, 118.0)
SD_ANGLE = math.atan2(SD_B[1] - SD_A[1], SD_B[0] - SD_A[0])
SD_LEN = math.hypot(SD_B[0] - SD_A[0], SD_B[1] - SD_A[1])
SD_HANDLE = 52.0  # handle length along the axis


def spanner(x, y):
    """Colour of the spanner at (x, y), or None outside it."""
    u, v = to_local(x, y, SP_A[0], SP_A[1], SP_ANGLE)
    inside = False
    # Shaft, slightly narrower in the middle.
    if 0 <= u <= SP_LEN and abs(v) <= 6.5:
        inside = True
    # Ring end with its hole.
    if math.hypot(u, v) <= 15:
        inside = math.hypot(u, v) > 7.5
    # Open-end head with a jaw cut along the axis.
    hu = u - SP_LEN
    if math.hypot(hu, v) <= 19:
        inside = not (hu > -4 and abs(v) < 8.5)
    if not inside:
        return None
    # Brushed steel: light along the upper edge, darker below.
    shade = 0.75 + 0.25 * math.cos((v / 19.0) * math.pi * 0.5 + 0.6)
    streak = 0.06 * math.sin(u * 0.9)
    k = max(0.0, min(1.0, shade + streak))
    return (205 * k + 20, 212 * k + 20, 222 * k + 22)


def screwdriver(x, y):
    """Colour of the screwdriver at (x, y), or None outside it."""
    u, v = to_local(x, y, SD_A[0], SD_A[1], SD_ANGLE)
    if u < 0 or u > SD_LEN:
        return None
    if u <= SD_HANDLE:
        # A rounded handle with grooves.
        half = 9.0 + 2.0 * math.sin(math.pi * u / SD_HANDLE)
        if u < 6:
            half *= math.sqrt(max(0.0, u / 6))
        if abs(v) > half:
            return None
        k = 0.65 + 0.35 * math.cos(v / half * 1.3)
        if int(u) % 9 in (0, 1) and u > 8:
            k *= 0.75
        return (225 * k, 60 * k + 10, 40 * k + 10)
    if u <= SD_HANDLE + 5:  # ferrule
        if abs(v) > 5.5:
            return None
        return (190, 170, 90)
    half = 2.6 if u < SD_LEN - 10 else 2.6 * (SD_LEN - u) / 10 + 0.8
    if abs(v) > half:
        return None
    k = 0.7 + 0.3 * math.cos(v / 2.6 * 1.2)
    return (200 * k + 30, 205 * k + 30, 215 * k + 30)


def shadow(x, y):
    """How much the tools darken the ground at (x, y): their outline moved down and right."""
    return 0.35 if (spanner(x - 3, y - 3) or screwdriver(x - 3, y - 3)) else 0.0


def pixel(px, py):
    acc = [0.0, 0.0, 0.0]
    for sy in range(SS):
        for sx in range(SS):
            x = px + (sx + 0.5) / SS
            y = py + (sy + 0.5) / SS
            c = screwdriver(x, y) or spanner(x, y)
            if c is None:
                r, g, b = background(x, y)
                d = 1.0 - shadow(x, y)
                c = (r * d, g * d, b * d)
            for i in range(3):
                acc[i] += c[i]
    n = SS * SS
    return bytes(max(0, min(255, int(round(a / n)))) for a in acc)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "about.jpg")
    rows = bytearray()
    for y in range(H):
        for x in range(W):
            if x >= VISIBLE_W or y >= VISIBLE_H:
                # Never shown: a plain continuation of the ground.
                rows += bytes(max(0, min(255, int(c))) for c in background(x + 0.5, y + 0.5))
            else:
                rows += pixel(x, y)
    with tempfile.TemporaryDirectory() as tmp:
        ppm = os.path.join(tmp, "about.ppm")
        with open(ppm, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (W, H))
            f.write(rows)
        # Baseline (sequential) coding, 4:4:4, no metadata.
        subprocess.run([CONVERT, ppm, "-strip", "-interlace", "none",
                        "-sampling-factor", "1x1", "-quality", "92",
                        "-colorspace", "sRGB", "-type", "TrueColor", "jpeg:" + out],
                       check=True)
    print(out)


if __name__ == "__main__":
    sys.exit(main())
