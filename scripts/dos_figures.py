#!/usr/bin/env python3
"""Figures of the DOS build, taken from the build itself: file sizes, the room each display module
leaves in its 64 KB segment (from its link map), the extended memory each display build asks of
the XMS driver (its own constant, compiled) and LAYMERGE's conventional memory (program, stack
and four 64 KB read buffers, from its link map).

  scripts/dos_figures.py readme-txt DOS_BUILD_DIR OUT   README.TXT of the package (CR LF)
  scripts/dos_figures.py readme DOS_BUILD_DIR           rewrites the DOS files table of README.md
  scripts/dos_figures.py check DOS_BUILD_DIR            fails when that table is out of date
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WIDTHS = (640, 800, 1024, 1280, 1600)
MODES = {640: "640x480", 800: "800x600", 1024: "1024x768", 1280: "1280x1024", 1600: "1600x1200"}
SEGMENT = 0x10000
READ_BUFFERS = 4 * 0x10000
TABLE_START, TABLE_END = "<!-- figures: DOS files (scripts/dos_figures.py readme) -->", "<!-- end figures -->"


def symbol(map_path, name):
    with open(map_path) as f:
        for line in f:
            found = re.match(r"\s*0x([0-9a-f]+)\s+" + re.escape(name) + r" = \.", line)
            if found:
                return int(found.group(1), 16)
    sys.exit(f"dos_figures: no {name} in {map_path}")


def xms_kb(width):
    probe = '#include "display/core/ext_memory.h"\n#include <cstdio>\n' \
            'int main() { std::printf("%u", vesadisp::FRAME_BLOCK_KB); }\n'
    with tempfile.TemporaryDirectory() as work:
        program = os.path.join(work, "xms_kb")
        subprocess.run(["g++", "-std=c++20", "-I", ROOT, f"-DVESADISP_WIDTH={width}", "-x", "c++", "-", "-o", program],
                       input=probe.encode(), check=True)
        return int(subprocess.run([program], capture_output=True, check=True).stdout)


def figures(dos_build):
    size = lambda name: os.path.getsize(os.path.join(dos_build, name))
    rooms = [SEGMENT - symbol(os.path.join(dos_build, f"VESA{w}.map"), "module_stack_top") for w in WIDTHS]
    return {
        "sizes": {name: size(name) for name in [f"VESA{w}.DRV" for w in WIDTHS] +
                  ["LJLEDGER.DRV", "RASTUN.EXE", "LAYMERGE.EXE", "VDHOST.EXE", "LJHOST.EXE", "RUNCODE.EXE"]},
        "room": (min(rooms), max(rooms)),
        "xms_kb": {w: xms_kb(w) for w in WIDTHS},
        "laymerge_kb": (symbol(os.path.join(dos_build, "LAYMERGE.map"), "program_stack_top") + READ_BUFFERS + 1023)
                       // 1024,
    }


def room_text(room):
    return f"{room[0]:,}" if room[0] == room[1] else f"{room[0]:,} to {room[1]:,}"


def kb(n):
    return f"{n / 1024:.1f} KB"


def readme_txt(f):
    text = open(os.path.join(ROOT, "dos/dist/README.TXT.in")).read()
    for name, n in f["sizes"].items():
        text = text.replace(f"@SIZE_{name.split('.')[0]}@", f"{n:,} bytes")
    table = "".join(f"    {MODES[w]:<10} {k:>5,} KB ({k * 1024 / 1e6:.1f} MB)\n" for w, k in f["xms_kb"].items())
    text = (text.replace("@XMS_TABLE@\n", table).replace("@ROOM@", room_text(f["room"]))
            .replace("@LAYMERGE_KB@", str(f["laymerge_kb"])))
    if "@" in text:
        sys.exit("dos_figures: a figure of README.TXT was not filled in")
    return text.replace("\n", "\r\n").encode("ascii")


def readme_table(f):
    s = f["sizes"]
    xms = ", ".join(f"{k:,} KB at {MODES[w]}" for w, k in f["xms_kb"].items())
    rows = [
        "| file | what it is | size |",
        "|---|---|---|",
        "| `VESA640.DRV` `VESA800.DRV` `VESA1024.DRV` `VESA1280.DRV` `VESA1600.DRV` | `vesadisp`, one per "
        "resolution: MZ images whose code, data and 2 KB stack share one segment; offset 0 jumps to "
        "`init_driver`, the `EntryTable` follows at offset 3 | "
        f"{kb(s['VESA640.DRV'])} each; {room_text(f['room'])} bytes of the segment are left |",
        f"| `LJLEDGER.DRV` | `ljledger`: a flat image with its seven entry jumps at offsets 0 to 18 | "
        f"{kb(s['LJLEDGER.DRV'])} |",
        f"| `RASTUN.EXE`, `LAYMERGE.EXE` | the two programs | {kb(s['RASTUN.EXE'])}, {kb(s['LAYMERGE.EXE'])} |",
        f"| `VDHOST.EXE` | stand-in host for a display module: replays a call list, dumps the screen | "
        f"{kb(s['VDHOST.EXE'])} |",
        f"| `LJHOST.EXE` | stand-in host for the printer module: replays a recorded print | {kb(s['LJHOST.EXE'])} |",
        f"| `RUNCODE.EXE` | runs a program and writes its exit code to a file (the emulator cannot tell it) | "
        f"{kb(s['RUNCODE.EXE'])} |",
        "",
        f"Extended memory the display module takes (its copy of the screen and the save surface): {xms}. "
        f"`LAYMERGE.EXE` needs {f['laymerge_kb']} KB of conventional memory.",
    ]
    return "\n".join(rows) + "\n"


def replace_table(readme, table):
    start, end = readme.index(TABLE_START) + len(TABLE_START) + 1, readme.index(TABLE_END)
    return readme[:start] + table + readme[end:]


def main():
    command, dos_build = sys.argv[1], sys.argv[2]
    f = figures(dos_build)
    readme_path = os.path.join(ROOT, "README.md")
    if command == "readme-txt":
        open(sys.argv[3], "wb").write(readme_txt(f))
    elif command == "readme":
        readme = open(readme_path).read()
        open(readme_path, "w").write(replace_table(readme, readme_table(f)))
    elif command == "check":
        readme = open(readme_path).read()
        if replace_table(readme, readme_table(f)) != readme:
            sys.exit("dos_figures: the DOS files table of README.md does not match the build; "
                     "run scripts/dos_figures.py readme build-dos and commit README.md")
        print("dos_figures: README.md's DOS figures match the build")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
