#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the trainer's icon and writes it beside itself:
- learn-english.ico, the program's own icon: three images, 32 x 32 in 2 colours, 32 x 32 in
  16 colours and 16 x 16 in 16 colours;
- learn-english-N.png for the desktop's icon theme, N = 16, 32, 48, 64, 128 and 256 pixels;
- learn-english-N.xpm, the same images up to 128 pixels as C arrays, which the program's
  window icon is made of: Qt reads them without an image format reader, a PNG decoder or
  its plugins;
- learn-english.svg, the same picture on its 16 x 16 grid, for any other size.

The picture is a green word tile with an "A" lying over a white translation button with
a "Я", as in the exercise windows. It is pixel art on a grid of 16 x 16 cells; a larger
image draws each cell as a square of pixels."""

import os
import struct
import zlib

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


def png(pixels):
    """An RGBA PNG of the picture in the 16 colours, transparent where nothing is drawn."""
    size = len(pixels)
    raw = b""
    for row in pixels:
        raw += b"\0" + b"".join(
            bytes(PALETTE_16[p]) + b"\xff" if p is not None else b"\0\0\0\0" for p in row)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def xpm(pixels, name):
    """The picture as an XPM image, a C array named `name`: a character for each pixel,
    its palette index as a hexadecimal digit, a blank where it is transparent."""
    size = len(pixels)
    used = sorted({p for row in pixels for p in row if p is not None})
    lines = ['"%d %d %d 1"' % (size, size, len(used) + 1), '"  c None"']
    lines += ['"%x c #%02x%02x%02x"' % ((p,) + PALETTE_16[p]) for p in used]
    lines += ['"' + "".join(" " if p is None else "%x" % p for p in row) + '"' for row in pixels]
    return ("/* XPM */\n// SPDX-License-Identifier: GPL-3.0-or-later\n"
            "// Written by make-icon.py beside it.\n"
            "static const char *const %s[] = {\n" % name + ",\n".join(lines) + "};\n")


def svg(pixels):
    """The picture on its 16 x 16 grid: one rectangle for each run of cells of one colour."""
    rects = []
    for y, row in enumerate(pixels):
        x = 0
        while x < len(row):
            end = x
            while end < len(row) and row[end] == row[x]:
                end += 1
            if row[x] is not None:
                rects.append('<rect x="%d" y="%d" width="%d" height="1" fill="#%02x%02x%02x"/>'
                             % ((x, y, end - x) + PALETTE_16[row[x]]))
            x = end
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
            'viewBox="0 0 16 16" shape-rendering="crispEdges">\n'
            + "\n".join(rects) + "\n</svg>\n")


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
    here = os.path.dirname(os.path.abspath(__file__))

    def write(name, content):
        with open(os.path.join(here, name), "wb") as out:
            out.write(content)

    write("learn-english.ico", directory + entries + data)
    colours = (GREEN, WHITE, BLACK)
    for size in (16, 32, 48, 64, 128, 256):
        write("learn-english-%d.png" % size, png(draw(size, colours)))
        if size <= 128:
            write("learn-english-%d.xpm" % size,
                  xpm(draw(size, colours), "learnEnglish%d" % size).encode())
    write("learn-english.svg", svg(draw(16, colours)).encode())


if __name__ == "__main__":
    main()
