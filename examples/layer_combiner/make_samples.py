#!/usr/bin/env python3
"""Writes four small monochrome layer BMPs of a made-up board (96 x 64 pixels): solder-side
traces, component-side traces, a silk-screen outline with a part frame, and drill holes."""
import struct

WIDTH, HEIGHT = 96, 64
ROW_BYTES = (WIDTH + 31) // 32 * 4


def layer(name, draw):
    pixels = [[0] * WIDTH for _ in range(HEIGHT)]  # pixels[y][x], y = 0 at the top
    draw(pixels)
    data = bytearray()
    for y in reversed(range(HEIGHT)):  # BMP rows are stored bottom first
        row = bytearray(ROW_BYTES)
        for x in range(WIDTH):
            if pixels[y][x]:
                row[x // 8] |= 0x80 >> (x % 8)
        data += row
    offset = 14 + 40 + 8
    header = struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, WIDTH, HEIGHT, 1, 1, 0, len(data), 3780, 3780, 2, 2)
    with open(name, 'wb') as out:
        out.write(header + info + bytes([0, 0, 0, 0, 255, 255, 255, 0]) + data)


def box(pixels, x0, y0, x1, y1, filled=True):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if filled or x in (x0, x1) or y in (y0, y1):
                pixels[y][x] = 1


PADS = [(16, 16), (16, 48), (48, 16), (48, 48), (80, 32)]


def solder(p):
    for x, y in PADS:
        box(p, x - 4, y - 4, x + 4, y + 4)
    box(p, 16, 15, 48, 17)   # top trace
    box(p, 47, 16, 49, 48)   # right trace down
    box(p, 48, 31, 80, 33)   # to the edge pad


def component(p):
    for x, y in PADS:
        box(p, x - 4, y - 4, x + 4, y + 4)
    box(p, 15, 16, 17, 48)   # left trace down
    box(p, 16, 47, 48, 49)   # bottom trace


def silk(p):
    box(p, 1, 1, WIDTH - 2, HEIGHT - 2, filled=False)  # board outline
    box(p, 8, 8, 56, 56, filled=False)                 # part frame


def drill(p):
    for x, y in PADS:
        box(p, x - 1, y - 1, x + 1, y + 1)


for name, draw in (('sol.bmp', solder), ('cmp.bmp', component), ('sil.bmp', silk), ('dri.bmp', drill)):
    layer(name, draw)
