#!/usr/bin/python3
"""Writes the probe gauge's bitmaps: 8-bit BMP files with a grey colour
table.

    write_probe_resources.py <folder> <name>.bmp=<W>x<H> ...
"""
import struct
import sys
from pathlib import Path


def bmp_8bit(width, height):
    row = (width + 3) & ~3
    palette = b"".join(bytes((i, i, i, 0)) for i in range(256))
    pixels = b"".join(bytes((x + y) % 256 for x in range(width)).ljust(row, b"\0") for y in range(height))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + palette + pixels


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for request in sys.argv[2:]:
        name, size = request.split("=")
        width, height = (int(n) for n in size.split("x"))
        data = bmp_8bit(width, height)
        path = folder / name
        if not path.exists() or path.read_bytes() != data:
            path.write_bytes(data)


if __name__ == "__main__":
    main()
