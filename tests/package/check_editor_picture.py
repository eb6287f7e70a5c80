#!/usr/bin/env python3
"""Checks the picture examples/win32_editor.cpp --demo takes of its open File menu: the menu is
owner-drawn in the XP style (the highlighted entry's box in the default HighlightColor framed in
BorderColor), the File entries' icons show (Open's orange and Save's blue), the Edit menu's do
not (it is closed), and there is text.

  check_editor_picture.py picture.bmp
"""

import struct
import sys

# (name, RGB, at least, at most)
EXPECTED = [
    ("the XP highlight box (HighlightColor)", (0xB5, 0xBE, 0xD6), 400, None),
    ("the highlight frame (BorderColor)", (0x08, 0x24, 0x6B), 40, None),
    ("Open's icon", (230, 150, 20), 50, None),
    ("Save's icon", (30, 60, 200), 50, None),
    ("Cut's icon, of the closed Edit menu", (200, 30, 30), 0, 0),
    ("black text", (0, 0, 0), 100, None),
]


def read_bmp(path):
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        raise SystemExit(f"FAIL: {path} is no BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 24:
        raise SystemExit(f"FAIL: {path} has {bits} bits per pixel, not 24")
    stride = (width * 3 + 3) & ~3
    counts = {}
    for row in range(abs(height)):
        base = offset + row * stride
        for x in range(width):
            b, g, r = data[base + 3 * x: base + 3 * x + 3]
            counts[(r, g, b)] = counts.get((r, g, b), 0) + 1
    return width, abs(height), counts


def main():
    width, height, counts = read_bmp(sys.argv[1])
    failures = []
    for name, rgb, low, high in EXPECTED:
        n = counts.get(rgb, 0)
        if n < low or (high is not None and n > high):
            bound = f"{low}" if high is None else f"{low} to {high}"
            failures.append(f"{name}: {n} pixels of {rgb}, expected {bound}")
    for line in failures:
        print("FAIL:", line)
    if failures:
        return 1
    print(f"{sys.argv[1]}: {width} x {height}, the open File menu shows what it must")
    return 0


if __name__ == "__main__":
    sys.exit(main())
