#!/usr/bin/python3
"""Writes the fake gauges' 8-bit bitmaps into a folder.

Every bitmap shares one palette: index 0 is pure black (the transparent
colour), then the named colours below. Each picture is a filled rectangle,
optionally with a one-pixel black border or black rows, so tests can tell
transparent from drawn pixels.
"""
import struct
import sys

PALETTE = {
    "black": (0, 0, 0),
    "grey": (128, 128, 128),
    "white": (255, 255, 255),
    "red": (255, 0, 0),
    "green": (0, 255, 0),
    "blue": (0, 0, 255),
    "yellow": (255, 255, 0),
    "cyan": (0, 255, 255),
    "magenta": (255, 0, 255),
}
INDEX = {name: i for i, name in enumerate(PALETTE)}


def solid(width, height, colour):
    return [[INDEX[colour]] * width for _ in range(height)]


def bordered(width, height, colour):
    rows = solid(width, height, colour)
    for y in range(height):
        for x in range(width):
            if x in (0, width - 1) or y in (0, height - 1):
                rows[y][x] = INDEX["black"]
    return rows


def needle(width, height):
    """White with black first and last rows: points right from its pivot row."""
    rows = solid(width, height, "white")
    rows[0] = [INDEX["black"]] * width
    rows[-1] = [INDEX["black"]] * width
    return rows


def striped(width, height, colours):
    """Horizontal bands, one per colour, top first."""
    band = height // len(colours)
    return [[INDEX[colours[min(y // band, len(colours) - 1)]]] * width for y in range(height)]


BITMAPS = {
    "background.bmp": solid(64, 48, "grey"),
    "needle.bmp": needle(20, 5),
    "overlay.bmp": solid(8, 8, "red"),
    "icon0.bmp": solid(8, 8, "yellow"),
    "icon1.bmp": solid(8, 8, "cyan"),
    "icon2.bmp": solid(8, 8, "magenta"),
    "slider.bmp": bordered(6, 6, "green"),
    "strip.bmp": striped(10, 30, ["red", "green", "blue"]),
    "sprite.bmp": bordered(8, 8, "blue"),
}


def bmp_bytes(rows):
    height, width = len(rows), len(rows[0])
    pitch = (width + 3) // 4 * 4
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE.values())
    palette += b"\0" * (4 * 256 - len(palette))
    pixels = b"".join(bytes(row) + b"\0" * (pitch - width) for row in reversed(rows))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + palette + pixels


def main():
    folder = sys.argv[1]
    for name, rows in BITMAPS.items():
        with open(f"{folder}/{name}", "wb") as out:
            out.write(bmp_bytes(rows))


if __name__ == "__main__":
    main()
