#!/usr/bin/env python3
"""Draws the program's icon and writes it as a Windows .ico file.

The icon is a dark rounded tile holding a 2 x 2 texture checker and a white
tick, drawn with soft edges at 16, 24, 32 and 48 pixels. Run it again after a
change of design: python3 tools/art/make_icon.py app/varnwick.ico
"""
import math
import struct
import sys

SIZES = (16, 24, 32, 48)
SAMPLES = 4  # per axis, for the soft edges


def rounded_box(x, y, left, top, right, bottom, radius):
    cx, cy = (left + right) / 2, (top + bottom) / 2
    qx = abs(x - cx) - ((right - left) / 2 - radius)
    qy = abs(y - cy) - ((bottom - top) / 2 - radius)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - radius


def segment(x, y, x0, y0, x1, y1, half_width):
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - half_width


def colour_at(u, v, size):
    """The colour (r, g, b, a) at a point of the unit square."""
    px = 1.0 / size  # one pixel in unit lengths
    tile = rounded_box(u, v, 0.03, 0.03, 0.97, 0.97, 0.2)
    if tile > 0:
        return (0, 0, 0, 0)
    # Panel: the window's slate gradient, with a light rim.
    shade = v
    panel = (int(58 - 30 * shade), int(66 - 34 * shade), int(80 - 40 * shade))
    if tile > -max(px, 0.03):
        panel = (92, 102, 120)
    colour = panel
    # Texture checker of two teal shades.
    inner = rounded_box(u, v, 0.18, 0.18, 0.82, 0.82, 0.06)
    if inner <= 0:
        light = ((u < 0.5) == (v < 0.5))
        colour = (86, 180, 202) if light else (44, 110, 130)
    # White tick across the lower right.
    w = max(0.065, 0.9 * px)
    tick = min(segment(u, v, 0.36, 0.60, 0.50, 0.74, w), segment(u, v, 0.50, 0.74, 0.80, 0.34, w))
    if tick <= 0:
        colour = (255, 255, 255)
    elif tick <= w * 0.9:
        colour = (22, 26, 32)  # a dark edge keeps the tick clear on the light squares
    return colour + (255,)


def render(size):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    u = (x + (sx + 0.5) / SAMPLES) / size
                    v = (y + (sy + 0.5) / SAMPLES) / size
                    r, g, b, a = colour_at(u, v, size)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(round(c / acc[3])) for c in acc[:3]) + (int(round(alpha)),))
        rows.append(row)
    return rows


def bitmap_entry(size):
    """One icon image: BITMAPINFOHEADER, 32-bit BGRA rows bottom-up, AND mask."""
    pixels = render(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(
        bytes((b, g, r, a)) for row in reversed(pixels) for (r, g, b, a) in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colour + bytes(mask)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "app/varnwick.ico"
    images = [bitmap_entry(s) for s in SIZES]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(SIZES, images):
        data += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    data += b"".join(images)
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
