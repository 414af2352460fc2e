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

from PIL import Image, ImageChops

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
    """The window as an RGB image, from an X window dump of a 32-bit TrueColor visual."""
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks, ncolours = fields[14:17], fields[19]
    assert bits_per_pixel == 32 and masks == (0xFF0000, 0xFF00, 0xFF), f"unexpected visual {bits_per_pixel} {masks}"
    raw = "BGRX" if byte_order == 0 else "XRGB"
    pixels = header_size + 12 * ncolours
    return Image.frombuffer("RGB", (width, height), data[pixels:], "raw", raw, bytes_per_line, 1)


def first_difference(shown, expected):
    """The first screen pixel where the window (ZOOM times as large) differs, or None."""
    if shown.size != (expected.width * ZOOM, expected.height * ZOOM):
        return f"window size {shown.size}"
    box = ImageChops.difference(shown.resize(expected.size, Image.NEAREST), expected).getbbox()
    return None if box is None else box[:2]


def wait_for_window(env, window, work, expected, what):
    """Dumps the window until it shows `expected` (the window draws in its own time)."""
    dump = os.path.join(work, "window.xwd")
    deadline = time.monotonic() + 20
    while True:
        subprocess.run(["xwd", "-id", window, "-silent", "-out", dump], env=env, check=True)
        difference = first_difference(read_xwd(dump), expected)
        if difference is None:
            return
        if time.monotonic() > deadline:
            sys.exit(f"the window does not show {what}: first difference at {difference}")
        time.sleep(0.2)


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
    # Under the sanitizers: SDL's desktop-bus library keeps blocks to the end of the process, which the
    # leak checker would report as ours; the other runs of vesahost keep the leak check.
    window_env = dict(env, ASAN_OPTIONS=":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"])))
    host = None
    try:
        script = os.path.join(work, "scene.txt")
        with open(script, "w") as f:
            f.write(SCENE)
        plain = reference_screen(work, SCENE, "plain")
        # 'c' switches the crosshair on, which takes the pointer away; the window shows it again.
        at_mouse = f"set_cursor 1 {MOUSE[0]} {MOUSE[1]}\n"
        expected = reference_screen(work, SCENE + at_mouse + "set_crosshair 1\n" + at_mouse, "pointer")
        # The pointer and the crosshair are really there: the two references differ at the mouse.
        assert plain.getpixel(MOUSE) != expected.getpixel(MOUSE) or \
            plain.getpixel((MOUSE[0] + 1, MOUSE[1] + 1)) != expected.getpixel((MOUSE[0] + 1, MOUSE[1] + 1)), \
            "the pointer draws nothing at the mouse"
        assert any(plain.getpixel((x, MOUSE[1])) != expected.getpixel((x, MOUSE[1])) for x in range(0, 100)), \
            "no crosshair row"

        host = subprocess.Popen([VESAHOST, "--window", "--zoom", str(ZOOM), script], env=window_env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        window = xdotool(env, "search", "--sync", "--name", "^vesahost 640x480").split()[0]
        wait_for_window(env, window, work, plain, "the script's screen")
        xdotool(env, "windowfocus", "--sync", window)
        xdotool(env, "mousemove", "--window", window, str(MOUSE[0] * ZOOM), str(MOUSE[1] * ZOOM))
        xdotool(env, "key", "c")
        wait_for_window(env, window, work, expected, "the pointer and the crosshair")
        title = xdotool(env, "getwindowname", window)
        assert "window positionings" in title and "XMS moves" in title, title
        xdotool(env, "key", "q")
        host.wait(timeout=10)
        assert host.returncode == 0, host.stderr.read()
        print("window shows the pointer and the crosshair at", MOUSE)
    finally:
        if host is not None and host.poll() is None:
            host.kill()
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
