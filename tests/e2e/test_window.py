"""The game in a real window under a private X server, driven by synthetic mouse and keys."""

import ctypes
import json
import os
import shutil
import subprocess
import time

import pytest
from PIL import Image

from game import Game

pytestmark = pytest.mark.skipif(not (shutil.which("Xvfb") and shutil.which("xdotool")), reason="needs Xvfb and xdotool")


@pytest.fixture
def display():
    read, write = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=[write],
        stderr=subprocess.DEVNULL,
    )
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            break
        number += chunk
    os.close(read)
    if not number.strip():
        server.kill()
        pytest.skip("Xvfb did not start")
    yield ":" + number.decode().strip()
    server.kill()
    server.wait()


class ClientMessage(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
        ("pad", ctypes.c_long * 24),
    ]


def close_window(display, window):
    """Asks the window to close, as a window manager's close button does."""
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x.XFlush.argtypes = x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x.XOpenDisplay(display.encode())
    event = ClientMessage()
    event.type = 33  # ClientMessage
    event.window = window
    event.message_type = x.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
    event.format = 32
    event.data[0] = x.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
    x.XSendEvent(dpy, window, 0, 0, ctypes.byref(event))
    x.XFlush(dpy)
    x.XCloseDisplay(dpy)


def xdotool(display, *args):
    return subprocess.run(
        ["xdotool", *args], env={**os.environ, "DISPLAY": display}, capture_output=True, text=True, timeout=20
    ).stdout.strip()


def wait_for(predicate, seconds=10):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if predicate():
            return True
        time.sleep(0.05)
    return False


def test_click_escape_and_close(display):
    # No sound device: the game plays silently.
    env = {"DISPLAY": display, "SDL_VIDEODRIVER": "x11", "SDL_AUDIODRIVER": "none-here"}
    # The X and D-Bus client libraries keep a few blocks to the end, some in modules already unloaded, so leaks are
    # checked by the headless runs instead.
    env["ASAN_OPTIONS"] = os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    game = Game(env=env)
    try:
        window = xdotool(display, "search", "--sync", "--name", "^Quillenbry$").splitlines()[0]
        geometry = xdotool(display, "getwindowgeometry", window)
        width, height = map(int, geometry.split("Geometry: ")[1].split("x"))
        assert abs(width / height - 720 / 1280) < 0.01  # the window has the frame's shape

        # Time runs by itself with a window.
        assert wait_for(lambda: '"ticks":0,' not in game.ask("stats"))

        # The cover's start button, once the cover has preloaded, takes a click at its place in the window.
        start = cover_start_button(game)
        assert start, game.stderr()
        xdotool(display, "windowfocus", window)
        xdotool(display, "key", "Escape")  # the cover has no use for the back key
        x, y = start[0] * width / 720, start[1] * height / 1280
        xdotool(display, "mousemove", "--window", window, str(round(x)), str(round(y)), "click", "1")
        assert wait_for(lambda: json.loads(game.ask("forms"))["state"] != 2), game.stderr()

        close_window(display, int(window))
        assert game.wait() == 0, game.stderr()
        log = game.log()
        assert "playing silently" in log and "app: ending" in log
    finally:
        game.kill()


def cover_start_button(game):
    """The centre of the cover's start button in frame pixels, once it shows; None when it does not come. A new
    player first agrees to the privacy notice over the cover."""
    found = []

    def ready():
        shown = json.loads(game.ask("forms"))
        if shown["main"] != ["cover"]:
            return False
        if "privacy" in shown["popups"]:
            game.ask("tap privacy/bt1")
            return False
        button = next(e for e in json.loads(game.ask("tree cover")) if e["name"] == "bt1")
        x, y, w, h = button["rect"]
        found[:] = [x + w / 2, y + h / 2]
        return button["visible"]

    return found if wait_for(ready) else None


def ticks(game):
    return json.loads(game.ask("stats"))["ticks"]


def set_hidden(display, window, hidden):
    """What a window manager does to a window it minimises or restores: SDL reads it as (un)minimising."""
    state = "_NET_WM_STATE_HIDDEN" if hidden else ""
    subprocess.run(
        ["xprop", "-id", window, "-f", "_NET_WM_STATE", "32a", "-set", "_NET_WM_STATE", state],
        env={**os.environ, "DISPLAY": display},
        check=True,
    )


def test_resized_window_letterboxes_and_minimised_is_the_background(display, tmp_path):
    env = {"DISPLAY": display, "SDL_VIDEODRIVER": "x11", "SDL_AUDIODRIVER": "none-here"}
    env["ASAN_OPTIONS"] = os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    game = Game(env=env)
    try:
        window = xdotool(display, "search", "--sync", "--name", "^Quillenbry$").splitlines()[0]
        xdotool(display, "windowmove", window, "0", "0")
        xdotool(display, "windowsize", window, "1000", "600")
        assert wait_for(lambda: "Geometry: 1000x600" in xdotool(display, "getwindowgeometry", window))
        picture = tmp_path / "window.png"

        def letterboxed():
            time.sleep(0.1)
            subprocess.run(["import", "-window", window, str(picture)], env={**os.environ, "DISPLAY": display})
            # The frame, 337.5 wide at this height, stands in the middle; black bars fill the sides.
            with Image.open(picture) as shot:
                rgb = shot.convert("RGB")
                colours = [rgb.getpixel(p) for p in [(5, 300), (500, 20), (995, 300)]]
            return colours[0] == colours[2] == (0, 0, 0) and colours[1] != (0, 0, 0)

        assert wait_for(letterboxed), picture
        # A click on a bar touches nothing; one in the frame is a tap at the frame's point: the start button's.
        start = cover_start_button(game)
        assert start, game.stderr()
        scale = 600 / 1280
        y = str(round(start[1] * scale))
        xdotool(display, "mousemove", "--window", window, "20", y, "click", "1")
        time.sleep(0.3)
        assert json.loads(game.ask("forms"))["state"] == 2
        x = str(round(500 - 337.5 / 2 + start[0] * scale))
        xdotool(display, "mousemove", "--window", window, x, y, "click", "1")
        assert wait_for(lambda: json.loads(game.ask("forms"))["state"] != 2), game.stderr()

        set_hidden(display, window, True)
        assert wait_for(lambda: "to the background" in game.stderr())
        still = ticks(game)
        time.sleep(0.3)
        assert ticks(game) == still  # nothing moves while minimised

        set_hidden(display, window, False)
        xdotool(display, "windowmap", window)
        assert wait_for(lambda: "back to the foreground" in game.stderr())
        assert wait_for(lambda: ticks(game) > still)
        assert game.ask("quit") == "done"
        assert game.wait() == 0, game.stderr()
    finally:
        game.kill()


def windows_named(display, name):
    """The top-level windows with this title (xdotool's search misses a message box's window)."""
    tree = subprocess.run(
        ["xwininfo", "-root", "-children"], env={**os.environ, "DISPLAY": display}, capture_output=True, text=True
    ).stdout
    return [line.split()[0] for line in tree.splitlines() if f'"{name}":' in line]


def test_an_unreadable_save_is_told_in_a_message_box(display, tmp_path):
    (tmp_path / "qirnGame.db").write_bytes(b"not a database at all" * 200)
    env = {"DISPLAY": display, "SDL_VIDEODRIVER": "x11", "SDL_AUDIODRIVER": "none-here"}
    env["ASAN_OPTIONS"] = os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    game = Game(user_dir=str(tmp_path), env=env)
    try:
        # The box has the game's title too, and the game waits for it to close.
        assert wait_for(lambda: len(windows_named(display, "Quillenbry")) == 2), game.stderr()
        game_window = xdotool(display, "search", "--sync", "--name", "^Quillenbry$").splitlines()[0]
        box = next(w for w in windows_named(display, "Quillenbry") if int(w, 16) != int(game_window))

        def press_return():
            # The box may not take keys in the first moments after it appears, so the key is sent until it closes.
            xdotool(display, "windowfocus", box)
            xdotool(display, "key", "--window", box, "Return")
            time.sleep(0.2)
            return len(windows_named(display, "Quillenbry")) == 1

        assert wait_for(press_return), game.stderr()
        assert wait_for(lambda: '"ticks":0,' not in game.ask("stats"))
        assert game.ask("quit") == "done"
        assert game.wait() == 0, game.stderr()
        log = game.log()
        assert "cannot be read" in log and "cannot show a message box" not in log and "message box" not in log
    finally:
        game.kill()
