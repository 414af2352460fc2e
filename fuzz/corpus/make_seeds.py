#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into the folders beside this script.

Run again after changing it; the seeds are committed so that every build replays them."""
import io
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent


def save(target, name, data):
    folder = HERE / target
    folder.mkdir(exist_ok=True)
    (folder / name).write_bytes(bytes(data))


# --- RASTUN: PCL print files -------------------------------------------------------------------
ESC = b"\x1b"


def row(data, count=None):
    count = count if count is not None else b"%03d" % len(data)
    return ESC + b"*b" + count + b"W" + data


START = ESC + b"*t300R" + ESC + b"*r0A"
END = ESC + b"*rB\x0c"
save("rastun_fuzz", "two_pages", START + row(b"\x80\x00\x01") + row(b"\x00") + END + START + row(b"\xff") + row(b"\x00") + END)
save("rastun_fuzz", "blank_rows", START + row(b"\x00\x00") + row(b"\x00") + END)
save("rastun_fuzz", "count_forms", row(b"\x01" * 12, b" 12") + row(b"\x02" * 12, b"+12") + row(b"\x03" * 31, b"$1F") + row(b"", b"-12") + row(b"", b"000"))
save("rastun_fuzz", "not_rows", ESC + b"*b5W" + ESC + b"*p100X" + ESC + b"E" + b"text")
save("rastun_fuzz", "lone_esc", b"abc" + ESC)
save("rastun_fuzz", "row_cut_short", row(b"\x01") + ESC + b"*b004W\x01\x02")
save("rastun_fuzz", "empty", b"")

# --- LAYMERGE: a control byte (bit 0: print colours), then the first layer -----------------------


def bmp(width, height, rows=None, offset=62):
    stride = (width + 31) // 32 * 4
    pixels = bytearray(stride * height)
    for i in range(len(pixels)):
        pixels[i] = (i * 37 + 11) & 0xFF if rows is None else rows
    size = offset + len(pixels)
    header = struct.pack("<2sIHHI", b"BM", size, 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 1, 0, len(pixels), 2835, 2835, 2, 0)
    palette = b"\x00\x00\x00\x00\xff\xff\xff\x00"
    body = header + info + palette
    body += b"\x00" * (offset - len(body))
    return body + bytes(pixels)


save("laymerge_fuzz", "screen_100x5", b"\x00" + bmp(100, 5))
save("laymerge_fuzz", "paper_64x4", b"\x01" + bmp(64, 4))
save("laymerge_fuzz", "negative_width", b"\x00" + bmp(33, 2)[:18] + struct.pack("<i", -33) + bmp(33, 2)[22:])
save("laymerge_fuzz", "data_at_end", b"\x00" + bmp(8, 0))
save("laymerge_fuzz", "offset_past_end", b"\x00" + bmp(8, 1)[:10] + struct.pack("<I", 4000) + bmp(8, 1)[14:])
save("laymerge_fuzz", "not_bmp", b"\x00" + b"XM" + bmp(8, 2)[2:])
save("laymerge_fuzz", "short_header", b"\x01BM\x10\x00")

# --- ljprint: two bytes of page shape, then a PBM or PNG file -------------------------------------


def png(width, height, colour_type, bit_depth, rows, palette=None, trns=None):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\x00" + r for r in rows)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0))
    if palette:
        out += chunk(b"PLTE", palette)
    if trns:
        out += chunk(b"tRNS", trns)
    return out + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


save("ljprint_images_fuzz", "plain_pbm", b"\x05\x03" + b"P1\n# a comment\n5 3\n1 0 1 0 1\n0 1 0 1 0\n11111\n")
save("ljprint_images_fuzz", "raw_pbm", b"\x4c\x02" + b"P4 12 2\n" + bytes([0xA5, 0xF0, 0x0F, 0xFF]))
save("ljprint_images_fuzz", "grey_png", b"\x09\x04" + png(10, 3, 0, 8, [bytes(range(0, 250, 25)), bytes([0] * 10), bytes([255] * 10)]))
save("ljprint_images_fuzz", "palette_png", b"\x10\x01" + png(4, 2, 3, 2, [bytes([0x1B]), bytes([0xE4])], palette=b"\x00\x00\x00\xff\xff\xff\x80\x80\x80\x10\x20\x30", trns=b"\xff\x00"))
save("ljprint_images_fuzz", "rgba_png", b"\x3f\x1f" + png(3, 1, 6, 8, [b"\x00\x00\x00\xff\x00\x00\x00\x00\xff\xff\xff\xff"]))
save("ljprint_images_fuzz", "wide_pbm", b"\x80\x00" + b"P4 70 1\n" + bytes([0xFF] * 9))

# --- display driver: scale_wanted, then calls: a slot number and the bytes of its arguments ------
SLOTS = {"set_colour": 8, "set_scale": 10, "set_window": 11, "set_screen_offset": 12, "set_cursor": 13,
         "set_crosshair": 14, "push_state": 15, "pop_state": 16, "draw_arc": 17, "draw_bold_line": 19,
         "draw_oval": 21, "draw_dashed_line": 23, "draw_dot_grid": 25, "set_long_window": 27, "draw_line": 28,
         "draw_line_by": 29, "move_to": 30, "draw_bitmap": 32, "draw_fixed_cstring_at": 33, "draw_string_at": 39,
         "draw_long_trace": 41, "draw_long_circle": 42, "clear_block": 43, "fill_block": 44, "invert_block": 45,
         "set_mode_or": 47, "set_mode_xor": 48, "save_block": 49, "restore_block": 50}


def small(v):
    return bytes([0, v & 0xFF])


def word(v):
    return bytes([1]) + struct.pack(">h", v)


def long(v):
    return bytes([3]) + struct.pack(">i", v)


def text(s):
    return bytes([len(s)]) + s


def bits(s):
    return bytes([len(s) - 1]) + s


def call(name, *args):
    return bytes([SLOTS[name]]) + b"".join(args)


PLAIN = call("set_window", word(0), word(0), word(639), word(479)) + call("set_screen_offset", word(0), word(0))
save("display_calls_fuzz", "lines_and_blocks", b"\x01" + PLAIN + call("set_colour", small(3)) + call("fill_block", word(10), word(10), word(100), word(50))
     + call("draw_line", word(0), word(0), word(639), word(479)) + call("draw_dashed_line", word(5), word(400), word(600), word(7))
     + call("draw_bold_line", word(20), word(300), word(300), word(20)) + call("invert_block", word(0), word(0), word(639), word(479)))
save("display_calls_fuzz", "save_restore", b"\x01" + PLAIN + call("set_colour", small(9)) + call("fill_block", word(0), word(0), word(200), word(200))
     + call("save_block", word(50), word(50), word(150), word(120)) + call("clear_block", word(0), word(0), word(639), word(479)) + call("restore_block"))
save("display_calls_fuzz", "window_beyond_screen", b"\x04" + call("set_window", word(-32768), word(-32768), word(32767), word(32767))
     + call("set_scale", word(2)) + call("set_screen_offset", word(-100), word(300)) + call("set_colour", small(5))
     + call("fill_block", word(-32768), word(-32768), word(32767), word(32767)) + call("draw_line", word(-32768), word(0), word(32767), word(100)))
save("display_calls_fuzz", "curves_and_text", b"\x02" + PLAIN + call("set_colour", small(14)) + call("draw_oval", word(320), word(240), word(100), word(50), small(0))
     + call("draw_oval", word(100), word(100), word(30), word(30), small(255)) + call("draw_arc", word(300), word(300), word(350), word(300), word(300), word(250), word(50), word(3))
     + call("draw_fixed_cstring_at", small(20), text(b"Hello"), word(10), word(460)) + call("draw_string_at", text(b"Tarvo"), word(100), word(400), word(3))
     + call("draw_dot_grid", word(10)) + call("set_cursor", small(1), word(320), word(240)) + call("set_crosshair", small(255))
     + call("set_cursor", small(1), word(639), word(479)) + call("set_cursor", small(0), word(0), word(0)))
save("display_calls_fuzz", "long_shapes", b"\x01" + PLAIN + call("set_long_window", long(0), long(0), long(64000), long(48000), long(100))
     + call("set_colour", small(10)) + call("draw_long_trace", long(1000), long(1000), long(50000), long(40000), long(500), word(0))
     + call("draw_long_circle", long(32000), long(24000), long(5000), small(255))
     + call("draw_bitmap", bits(b"\xf0\x0f\xaa\x55"), word(2), word(2), word(100), word(100), word(15), word(1), small(3)))
