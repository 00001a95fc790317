#!/usr/bin/env python3
"""Renders the program's icons from quorvex.svg; run it by hand after changing the drawing.

Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert. The build never runs this: the
PNG and ICO files it writes are kept in the repository.

The window icons are 16-colour .ico files, as small icons on older desktops expect: every pixel
is mapped to the nearest colour of the VGA palette, and pixels less than half opaque become
transparent through the icon's mask.
"""
import os
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SVG = os.path.join(HERE, "quorvex.svg")

# The 16 colours of the VGA palette, in the order Windows uses for 4-bit images.
VGA = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def render_png(size, path):
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), SVG, "-o", path], check=True)


def rgba_pixels(size):
    png = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), SVG],
                         check=True, capture_output=True).stdout
    raw = subprocess.run(["convert", "png:-", "-depth", "8", "rgba:-"], input=png,
                         check=True, capture_output=True).stdout
    if len(raw) != size * size * 4:
        sys.exit(f"unexpected pixel data for size {size}")
    return [tuple(raw[i:i + 4]) for i in range(0, len(raw), 4)]


def nearest(rgb):
    return min(range(16), key=lambda i: sum((a - b) ** 2 for a, b in zip(rgb, VGA[i])))


def dib_4bpp(size):
    """A BITMAPINFOHEADER, the palette, the colour bits and the mask of one icon image."""
    pixels = rgba_pixels(size)
    xor_stride = ((size * 4 + 31) // 32) * 4
    and_stride = ((size + 31) // 32) * 4
    xor_rows, and_rows = [], []
    for y in reversed(range(size)):  # bottom-up rows
        row = pixels[y * size:(y + 1) * size]
        idx = [nearest(p[:3]) if p[3] >= 128 else 0 for p in row]
        xor = bytearray(xor_stride)
        mask = bytearray(and_stride)
        for x, i in enumerate(idx):
            xor[x // 2] |= i << (4 if x % 2 == 0 else 0)
            if row[x][3] < 128:
                mask[x // 8] |= 0x80 >> (x % 8)
        xor_rows.append(bytes(xor))
        and_rows.append(bytes(mask))
    bits = b"".join(xor_rows) + b"".join(and_rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(bits), 0, 0, 16, 0)
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in VGA)
    return header + palette + bits


def write_ico(path, sizes):
    images = [dib_4bpp(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, img in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 16, 0, 1, 4, len(img), offset)
        offset += len(img)
    out += b"".join(images)
    with open(path, "wb") as f:
        f.write(out)


def main():
    for size in (16, 32, 48, 64, 128, 256):
        render_png(size, os.path.join(HERE, f"quorvex-{size}.png"))
    write_ico(os.path.join(HERE, "icon128.ico"), [32])
    write_ico(os.path.join(HERE, "icon129.ico"), [32, 16])


if __name__ == "__main__":
    main()
