#!/usr/bin/env python3
"""Draws the glyphs of the bitmap buttons: help.bmp (a question mark) and close.bmp (an open
door). 16 x 16 pixels, 24-bit; the colour of the bottom-left pixel is drawn transparent.
Run: python3 make_glyphs.py  (writes both files beside this script)
"""
import os
import struct

KEY = (255, 0, 255)  # the transparent colour

HELP = [
    "................",
    ".....nnnnnn.....",
    "....nbbbbbbn....",
    "...nbbnnnnbbn...",
    "...nbbn..nbbn...",
    "....nn...nbbn...",
    ".........nbbn...",
    "........nbbn....",
    ".......nbbn.....",
    "......nbbn......",
    "......nbbn......",
    ".......nn.......",
    "......nbbn......",
    "......nbbn......",
    ".......nn.......",
    "................",
]

CLOSE = [
    "................",
    "....kkkkkkkkkk..",
    "..wwk........k..",
    "..wwwk.......k..",
    "..wwwk.......k..",
    "..wwwk.......k..",
    "..wwwk.......k..",
    "..wywk.......k..",
    "..wywk.......k..",
    "..wwwk.......k..",
    "..wwwk.......k..",
    "..wwwk.......k..",
    "..wwwk.......k..",
    "...wwk.......k..",
    "....kkkkkkkkkk..",
    "................",
]

COLOURS = {
    ".": KEY,
    "n": (0, 0, 128),      # navy outline
    "b": (40, 90, 230),    # blue face
    "k": (64, 64, 64),     # door frame
    "w": (150, 90, 30),    # door leaf, swung open
    "y": (250, 210, 40),   # door knob
}


def bmp_bytes(rows):
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) // 4 * 4
    data = b""
    for row in reversed(rows):  # bottom row first
        line = b"".join(bytes(reversed(COLOURS[c])) for c in row)
        data += line + bytes(stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    return header + info + data


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for name, rows in (("help.bmp", HELP), ("close.bmp", CLOSE)):
        with open(os.path.join(here, name), "wb") as f:
            f.write(bmp_bytes(rows))
