"""Reads LAYMERGE outputs with PIL and prints their size, some palette entries (as red, green,
blue) and some pixels (x, y from the top left), one line per file."""
import os
import sys

from PIL import Image

for name in sys.argv[1:]:
    with Image.open(name) as image:
        palette = image.getpalette()
        entries = " ".join(f"{i}:{tuple(palette[3 * i:3 * i + 3])}" for i in (0, 1, 7, 8, 14, 24, 255))
        pixels = " ".join(f"({x},{y})={image.getpixel((x, y))}" for x, y in ((0, 0), (1, 0), (39, 2), (63, 2)))
        print(f"{os.path.basename(name)}: {image.width}x{image.height} mode {image.mode}, palette {entries}; {pixels}")
