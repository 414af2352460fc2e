#!/usr/bin/env python3
"""Writes a ledger print file of about the given size in MB: pages of 4800 raster rows of 394
bytes each, framed the way the ledger printer driver frames them, with blank rows between the
drawn parts and at the end of every page."""

import random
import sys

ROWS_PER_PAGE = 4800
BYTES_PER_ROW = 394


def page(rng: random.Random) -> bytes:
    rows = []
    blank = b"\x1b*b%03dW" % BYTES_PER_ROW + bytes(BYTES_PER_ROW)
    patterns = [bytes(rng.choice((0, 0, 0, 0x80, 0xFF, 0x18)) for _ in range(BYTES_PER_ROW)) for _ in range(64)]
    for n in range(ROWS_PER_PAGE):
        if n % 400 < 40 or n > ROWS_PER_PAGE - 300:
            rows.append(blank)
        else:
            rows.append(b"\x1b*b%03dW" % BYTES_PER_ROW + patterns[n % len(patterns)])
    return b"\x1b*t300R\x1b*r1A" + b"".join(rows) + b"\x1b*rB\x0c"


def main() -> None:
    path, megabytes = sys.argv[1], float(sys.argv[2])
    target = int(megabytes * 1024 * 1024)
    one_page = page(random.Random(1999))
    with open(path, "wb") as out:
        written = out.write(b"\x1bE")
        while written < target:
            written += out.write(one_page)


if __name__ == "__main__":
    main()
