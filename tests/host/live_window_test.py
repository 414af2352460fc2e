#!/usr/bin/env python3
"""vesahost --window under a virtual X server: the window shows the virtual PC's screen, a mouse
move puts the pointer there through set_cursor, 'c' turns the crosshair on, and what the window
shows is, pixel for pixel, the screen of the same calls made from a script."""
import os
import struct
import subprocess
import sys
import tempfile
import time

from PIL import Image

VESAHOST = sys.argv[1]
ZOOM = 2
MOUSE = (150, 100)  # screen pixel under the mouse; the window shows it at MOUSE * ZOOM

SCENE = """open_display 2
set_window 0 0 639 479
set_screen_offset 0 0
clear_block 0 0 639 479
set_colour 14
draw_line 0 0 639 479
set_colour 10
draw_bold_line 20 75 600 75
fill_block 300 300 340 340
"""


def start_x_server():
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                              pass_fds=[write_fd], stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as f:
        number = f.readline().strip()
    if not number:
        sys.exit("Xvfb did not start")
    return server, ":" + number


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, check=True, capture_output=True, text=True).stdout


def read_xwd(path):
    """The window as rows of (r, g, b) from an X window dump of a 24/32-bit TrueColor visual."""
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red, green, blue, ncolours = fields[14], fields[15], fields[16], fields[19]
    assert bits_per_pixel == 32, f"unexpected {bits_per_pixel} bits per pixel"
    pixels = header_size + 12 * ncolours
    fmt = "<I" if byte_order == 0 else ">I"

    def channel(v, mask):
        shift = (mask & -mask).bit_length() - 1
        return (v & mask) >> shift

    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            (v,) = struct.unpack_from(fmt, data, pixels + y * bytes_per_line + 4 * x)
            row.append((channel(v, red), channel(v, green), channel(v, blue)))
        rows.append(row)
    return rows


def reference_screen(work, script_text, name):
    script = os.path.join(work, name + ".txt")
    png = os.path.join(work, name + ".png")
    with open(script, "w") as f:
        f.write(script_text)
    subprocess.run([VESAHOST, "--png", png, script], check=True, capture_output=True)
    return Image.open(png).convert("RGB")


def refuses_without_display(work):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    run = subprocess.run([VESAHOST, "--window"], env=env, capture_output=True, text=True)
    assert run.returncode == 2, f"exit {run.returncode} without a display"
    assert "DISPLAY is not set" in run.stderr, run.stderr


def main():
    work = tempfile.mkdtemp()
    refuses_without_display(work)
    server, display = start_x_server()
    env = dict(os.environ, DISPLAY=display)
    host = None
    try:
        script = os.path.join(work, "scene.txt")
        with open(script, "w") as f:
            f.write(SCENE)
        host = subprocess.Popen([VESAHOST, "--window", "--zoom", str(ZOOM), script], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        window = xdotool(env, "search", "--sync", "--name", "^vesahost 640x480").split()[0]
        time.sleep(0.5)  # the last call drawn
        xdotool(env, "windowfocus", "--sync", window)
        xdotool(env, "mousemove", "--window", window, str(MOUSE[0] * ZOOM), str(MOUSE[1] * ZOOM))
        time.sleep(0.3)
        xdotool(env, "key", "c")
        time.sleep(0.5)
        title = xdotool(env, "getwindowname", window)
        assert "window positionings" in title and "XMS moves" in title, title
        dump = os.path.join(work, "window.xwd")
        subprocess.run(["xwd", "-id", window, "-silent", "-out", dump], env=env, check=True)
        xdotool(env, "key", "q")
        host.wait(timeout=10)
        assert host.returncode == 0, host.stderr.read()

        shown = read_xwd(dump)
        plain = reference_screen(work, SCENE, "plain")
        # 'c' switches the crosshair on, which takes the pointer away; the window shows it again.
        at_mouse = f"set_cursor 1 {MOUSE[0]} {MOUSE[1]}\n"
        expected = reference_screen(work, SCENE + at_mouse + "set_crosshair 1\n" + at_mouse, "pointer")
        width, height = expected.size
        assert len(shown) == height * ZOOM and len(shown[0]) == width * ZOOM, "window size"
        # The pointer and the crosshair are really there: the two references differ at the mouse.
        assert plain.getpixel(MOUSE) != expected.getpixel(MOUSE) or \
            plain.getpixel((MOUSE[0] + 1, MOUSE[1] + 1)) != expected.getpixel((MOUSE[0] + 1, MOUSE[1] + 1)), \
            "the pointer draws nothing at the mouse"
        assert any(plain.getpixel((x, MOUSE[1])) != expected.getpixel((x, MOUSE[1])) for x in range(0, 100)), \
            "no crosshair row"
        for y in range(height):
            for x in range(width):
                got = shown[y * ZOOM][x * ZOOM]
                if got != expected.getpixel((x, y)):
                    sys.exit(f"window pixel ({x}, {y}) is {got}, the screen has {expected.getpixel((x, y))}")
        print("window shows the pointer and the crosshair at", MOUSE)
    finally:
        if host is not None and host.poll() is None:
            host.kill()
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
