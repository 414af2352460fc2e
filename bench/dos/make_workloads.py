#!/usr/bin/env python3
"""Writes the DOS benchmark's workloads as vesahost scripts, one per workload, and their list.

    bench/dos/make_workloads.py OUT_DIR [CAD_SCREEN_SCRIPT]

Each script opens the display and sets up its state untimed, then times its calls between
`stopwatch start` and `stopwatch stop`. OUT_DIR/workloads.tsv has one line per script:
file, width, height, repetitions, pixels per repetition (0 where a per-pixel figure means
nothing), and the workload's name. Random workloads use a fixed-seed generator written out here,
so every run draws the same picture.
"""
import pathlib
import sys

MODES = {640: 480, 1024: 768, 1280: 1024}


class Lcg:
    """The C library's classic 32-bit linear congruential generator (fixed seed, any Python)."""

    def __init__(self, seed):
        self.state = seed

    def below(self, n):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % n

    def between(self, low, high):
        return low + self.below(high - low + 1)


def text_arg(chars):
    """A script string: printable characters, with the quote and the backslash escaped."""
    return '"' + "".join(c if c not in '"\\' else "\\x%02X" % ord(c) for c in chars) + '"'


def printable(count):
    return "".join(chr(0x21 + i % 94) for i in range(count))


def blocks(call, width, height, reps):
    return ["set_colour 5"], [f"{call} 0 0 {width - 1} {height - 1}"] * reps


def diagonal_lines(width, height):
    # 120 lines from the left edge to the right edge, each crossing the screen: 640 pixels each
    step = height // 120
    return ["set_colour 14"], [f"draw_line 0 {k * step} {width - 1} {height - 1 - k * step}" for k in range(120)]


def short_lines(width, height, call="draw_line"):
    random = Lcg(2026)
    calls, pixels = [], 0
    for _ in range(10000):
        x, y = random.below(width), random.below(height)
        x2 = min(max(x + random.between(-16, 16), 0), width - 1)
        y2 = min(max(y + random.between(-16, 16), 0), height - 1)
        calls.append(f"{call} {x} {y} {x2} {y2}")
        pixels += max(abs(x2 - x), abs(y2 - y)) + 1
    return ["set_colour 3"], calls, pixels


def fixed_text(width, height):
    cell_width, cell_height = 8, 10
    line = text_arg(printable(width // cell_width))
    bands = height // cell_height
    return ["set_colour 7"], [f"draw_fixed_string_at {line} 0 {b * cell_height + cell_height - 1}" for b in range(bands)]


def stroke_text(width, height, size=2):
    advance, pitch = 8 * size, 10 * size  # font units of 8 across and 10 down, times the size
    line = text_arg(printable(width // advance))
    return ["set_colour 7"], [f"draw_string_at {line} 0 {(n + 1) * pitch - 3 * size} {size}" for n in range(height // pitch)]


def discs(width, height):
    random = Lcg(7)
    return ["set_colour 5"], [
        f"draw_oval {random.between(20, width - 21)} {random.between(20, height - 21)} 20 20 1" for _ in range(1000)
    ]


def traces(width, height):
    random = Lcg(11)
    calls = []
    for i in range(1000):
        x1, y1 = random.between(-40, width + 40), random.between(-40, height + 40)
        x2, y2 = random.between(-40, width + 40), random.between(-40, height + 40)
        calls.append(f"draw_long_trace {x1} {y1} {x2} {y2} {random.between(3, 40)} {i % 8}")
    return [f"set_long_window 0 0 {width - 1} {height - 1} 1", "set_colour 3"], calls


def save_restore(width, height, reps):
    return ["set_colour 9", f"fill_block 0 0 {width - 1} {height - 1}"], [
        f"save_block 0 0 {width // 2 - 1} {height // 2 - 1}",
        "restore_block",
    ] * reps


def pointer_moves(width, height):
    # a hand on the mouse: small steps from the middle of the screen
    random = Lcg(5)
    x, y, calls = width // 2, height // 2, []
    for _ in range(1000):
        x = min(max(x + random.between(-12, 12), 0), width - 1)
        y = min(max(y + random.between(-12, 12), 0), height - 1)
        calls.append(f"set_cursor 1 {x} {y}")
    return ["set_crosshair 1", f"set_cursor 1 {width // 2} {height // 2}"], calls


def script(setup, timed):
    # The copy's contents are undefined after open_display: the screen is cleared first, as the CAD
    # program does, so that combining calls find the same pixels on every PC.
    return "\n".join(["open_display 2", "screen_window", "clear_block 0 0 32767 32767", *setup, "stopwatch start", *timed, "stopwatch stop", ""])


def cad_screen(path):
    lines = pathlib.Path(path).read_text().splitlines()
    opening = next(i for i, line in enumerate(lines) if line.split("#")[0].split() == ["open_display", "2"])
    return "\n".join([*lines[: opening + 1], "stopwatch start", *lines[opening + 1 :], "stopwatch stop", ""])


def workloads(cad_path):
    """(width, repetitions, pixels per repetition, name, script text) for every workload."""
    out = []
    for width, reps in ((640, 4), (1024, 2)):
        height = MODES[width]
        for call in ("clear_block", "fill_block", "invert_block"):
            out.append((width, reps, width * height, f"full-screen {call}", script(*blocks(call, width, height, reps))))
    width, height = 640, 480
    out.append((width, 1, 120 * width, "120 full-screen diagonal lines", script(*diagonal_lines(width, height))))
    setup, calls, pixels = short_lines(width, height)
    out.append((width, 1, pixels, "10,000 short random lines", script(setup, calls)))
    setup, calls, _ = short_lines(width, height, "ignore_block")
    out.append((width, 1, 0, "10,000 ignore_block (the replay's own cost)", script(setup, calls)))
    out.append((width, 1, 0, "a screen of fixed-font text", script(*fixed_text(width, height))))
    out.append((width, 1, 0, "a screen of stroke text (size 2)", script(*stroke_text(width, height))))
    out.append((width, 1, 0, "1,000 filled discs of radius 20", script(*discs(width, height))))
    out.append((width, 1, 0, "1,000 wide traces", script(*traces(width, height))))
    out.append((width, 10, 0, "save_block + restore_block, quarter screen", script(*save_restore(width, height, 10))))
    out.append((width, 1, 0, "1,000 pointer moves with the crosshair", script(*pointer_moves(width, height))))
    for width in MODES:
        out.append((width, 1, 0, "the demo CAD screen", cad_screen(cad_path)))
    return out


def main():
    out_dir = pathlib.Path(sys.argv[1])
    cad_path = sys.argv[2] if len(sys.argv) > 2 else "examples/display/cad_screen.txt"
    out_dir.mkdir(parents=True, exist_ok=True)
    rows = []
    for n, (width, reps, pixels, name, text) in enumerate(workloads(cad_path), start=1):
        file = f"W{n:02d}"
        (out_dir / f"{file}.TXT").write_text(text)
        rows.append(f"{file}\t{width}\t{MODES[width]}\t{reps}\t{pixels}\t{name}\n")
    (out_dir / "workloads.tsv").write_text("".join(rows))


if __name__ == "__main__":
    main()
