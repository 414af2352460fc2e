#!/usr/bin/env python3
"""The table of the display driver's 52 operations in docs/architecture.md, made from the one slot
list (display/module/slot_list.h): slot, operation, parameters, guard, and the file that holds it.

    scripts/slot-table.py           rewrites the table between its markers in docs/architecture.md
    scripts/slot-table.py --check   fails when the table there is not what the list gives
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SLOT_LIST = ROOT / "display/module/slot_list.h"
DOC = ROOT / "docs/architecture.md"
BEGIN = "<!-- slot table: made by scripts/slot-table.py from display/module/slot_list.h -->"
END = "<!-- end of slot table -->"
LAYER_FOLDERS = ["core", "vector", "text", "module"]
GUARDS = {"ANY": "always", "OPEN": "only while open", "FLAG": "keeps its flag while closed"}


def slots():
    text = SLOT_LIST.read_text()
    body = text[text.index("#define VESADISP_SLOTS(X)"):text.index("// clang-format on")]
    body = re.sub(r"\\\n", " ", body)
    entry = re.compile(r"X\((\d+),\s*(\w+),\s*(\w+),\s*\(([^)]*)\),\s*(\w+),\s*(\d+)\)")
    for number, name, result, parameters, guard, _ in entry.findall(body):
        names = [p.split()[-1] for p in parameters.split(",") if p.strip()]
        yield int(number), name, result, names, guard


def defining_file(name):
    """The source that defines the operation at namespace scope (a line that opens its body)."""
    definition = re.compile(r"^[A-Za-z_][\w:<>]*\s+" + re.escape(name) + r"\((?!.*\);$)", re.MULTILINE)
    for folder in LAYER_FOLDERS:
        for source in sorted((ROOT / "display" / folder).glob("*.cpp")):
            if definition.search(source.read_text()):
                return source.relative_to(ROOT).as_posix()
    return "?"


def table():
    lines = ["| Slot | Operation | Parameters | Runs | File |", "|---:|---|---|---|---|"]
    for number, name, result, names, guard in slots():
        shown = ", ".join(names) if names else "-"
        returns = "" if result == "void" else f" -> {result}"
        lines.append(f"| {number} | `{name}`{returns} | {shown} | {GUARDS[guard]} | `{defining_file(name)}` |")
    return "\n".join(lines)


def main():
    doc = DOC.read_text()
    start, end = doc.index(BEGIN) + len(BEGIN), doc.index(END)
    wanted = doc[:start] + "\n" + table() + "\n" + doc[end:]
    if "`?`" in wanted:
        print("slot table: an operation of the slot list is defined in no display source", file=sys.stderr)
        return 1
    if len(sys.argv) > 1 and sys.argv[1] == "--check":
        if wanted != doc:
            print("slot table: docs/architecture.md is out of date with display/module/slot_list.h;"
                  " run scripts/slot-table.py and commit the result", file=sys.stderr)
            return 1
        print("slot table: docs/architecture.md is up to date")
        return 0
    DOC.write_text(wanted)
    return 0


if __name__ == "__main__":
    sys.exit(main())
