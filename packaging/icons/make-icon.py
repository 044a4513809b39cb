#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the trainer's icon and writes it as learn-english.ico: one icon with three images,
32 x 32 in 2 colours, 32 x 32 in 16 colours and 16 x 16 in 16 colours.

The picture is a green word tile with an "A" lying over a white translation button with
a "Я", as in the exercise windows. Run it from anywhere; it writes beside itself."""

import os
import struct

# The sixteen colours of the classic Windows palette, as (red, green, blue).
PALETTE_16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, GREY, GREEN, WHITE = 0, 8, 10, 15
PALETTE_2 = [(0, 0, 0), (255, 255, 255)]

GLYPHS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "Я": [".####", "#...#", "#...#", ".####", "..#.#", ".#..#", "#...#"],
}


def draw(size, colours):
    """Returns rows of palette indices, None where the icon is transparent."""
    scale = size // 16
    fill_a, fill_b, ink = colours
    pixels = [[None] * size for _ in range(size)]

    def card(left, top, fill, letter, shadow):
        width, height = 8 * scale, 9 * scale
        for y in range(top, top + height):
            for x in range(left, left + width):
                edge = x in (left, left + width - 1) or y in (top, top + height - 1)
                pixels[y][x] = ink if edge else fill
        if shadow is not None:
            for i in range(1, width + 1):
                pixels[top + height][min(left + i, size - 1)] = shadow
            for i in range(1, height + 1):
                pixels[min(top + i, size - 1)][left + width] = shadow
        for gy, row in enumerate(GLYPHS[letter]):
            for gx, mark in enumerate(row):
                if mark == "#":
                    for dy in range(scale):
                        for dx in range(scale):
                            pixels[top + (gy + 1) * scale + dy][
                                left + (gx + 2) * scale + dx] = ink

    shadow = GREY if len(colours) == 3 and fill_a != fill_b else None
    card(7 * scale, 6 * scale, fill_b, "Я", shadow)
    card(0, 0, fill_a, "A", shadow)
    return pixels


def image(pixels, palette, bits):
    """One icon image: a bitmap header, the palette, the colour rows and the mask rows."""
    size = len(pixels)

    def packed_rows(value_of):
        rows = b""
        for row in reversed(pixels):  # bitmaps run bottom-up
            bitstring = "".join(format(value_of(p), "0%db" % bits_of(value_of)) for p in row)
            data = int(bitstring, 2).to_bytes(len(bitstring) // 8, "big")
            rows += data + b"\0" * (-len(data) % 4)
        return rows

    def bits_of(value_of):
        return 1 if value_of is mask else bits

    def colour(p):
        return 0 if p is None else p

    def mask(p):
        return 1 if p is None else 0

    colour_rows = packed_rows(colour)
    mask_rows = packed_rows(mask)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0,
                         len(colour_rows) + len(mask_rows), 0, 0, len(palette), 0)
    quads = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + quads + colour_rows + mask_rows


def main():
    images = [
        (32, 2, image(draw(32, (1, 1, 0)), PALETTE_2, 1)),
        (32, 16, image(draw(32, (GREEN, WHITE, BLACK)), PALETTE_16, 4)),
        (16, 16, image(draw(16, (GREEN, WHITE, BLACK)), PALETTE_16, 4)),
    ]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries, data = b"", b""
    for size, colours, body in images:
        bits = 1 if colours == 2 else 4
        entries += struct.pack("<BBBBHHII", size, size, colours, 0, 1, bits, len(body),
                               offset + len(data))
        data += body
    target = os.path.join(os.path.dirname(os.path.abspath(__file__)), "learn-english.ico")
    with open(target, "wb") as out:
        out.write(directory + entries + data)


if __name__ == "__main__":
    main()
