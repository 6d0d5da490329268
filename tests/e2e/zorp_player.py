"""Runs the real program in a private X server and plays it as a person would.

Everything reaches the program as real X input (pointer clicks at the board's
pixel places, key presses), and everything is checked on screenshots of the
screen, so what is tested is what a player sees.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X
from Xlib.display import Display
from Xlib.protocol.event import ClientMessage

from screen_image import ScreenImage
from window_manager import Openbox
from xvfb_server import XvfbServer, die_with_parent



def board_layout():
    """The board's places in twips, as the build wrote them from the rules' layout."""
    path = os.environ.get("ZORP_LAYOUT")
    if not path:
        sys.exit("ZORP_LAYOUT names no layout file; the build writes it to layout/board_layout.json")
    with open(path, encoding="utf-8") as layout:
        return json.load(layout)


LAYOUT = board_layout()
TWIPS_PER_PIXEL = LAYOUT["twips_per_pixel"]
CELL = LAYOUT["cell"]
CLIENT_WIDTH = 472
CLIENT_HEIGHT = 331
MAIN_TITLE = "Zorp! v1.0"
BOX_TITLE = "Game Message:"
BANNER = b"; Zorp! v1.0\r\n"
RED = (255, 0, 0)
YELLOW = (255, 255, 0)
# The status line's band; the yellow stock reaches into it on the left.
STATUS_BAND = (90, 24, CLIENT_WIDTH - 90, 25)


def px(twips):
    return twips / TWIPS_PER_PIXEL


def cell_centre(row, column):
    return (px(LAYOUT["column_left"][column - 1] + CELL // 2),
            px(LAYOUT["row_top"][row - 1] + CELL // 2))


def handle_place(handle):
    """The left and top edge of handle 1 to 12, in twips."""
    return LAYOUT["handle_left"][handle - 1], LAYOUT["handle_top"][handle - 1]


def handle_corner(handle):
    """A point near the top-left corner of handle 1 to 12, on the picture, not on its hole."""
    left, top = handle_place(handle)
    return px(left) + 4, px(top) + 4


def handle_centre(handle):
    left, top = handle_place(handle)
    return px(left + CELL // 2), px(top + CELL // 2)


def column_frame(column):
    """A point of the column picture between the holes of the top and the middle cell."""
    return px(LAYOUT["column_left"][column - 1] + CELL // 2), px(LAYOUT["row_top"][1])


def stock_centre(colour, index):
    left = LAYOUT["stock_left"][index - 1]
    top = LAYOUT["stock_top"][colour]
    return px(left + LAYOUT["stock_size"] // 2), px(top + LAYOUT["stock_size"] // 2)


def near(colour, expected, tolerance=6):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def options():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True, help="the built zorp")
    parser.add_argument("--media", required=True, help="the folder of the built-in media files")
    parser.add_argument("--window-manager", choices=["openbox"],
                        help="play under a real window manager instead of on the bare X server")
    return parser.parse_args()


class CheckFailed(AssertionError):
    pass


class ZorpSession:
    """A private Xvfb, a prepared settings folder and at most one running program at a time.

    With a scale above 1 the program runs as on a dense screen, QT_SCALE_FACTOR screen pixels
    to each of its own; places are still given in the program's pixels, and the screen needs
    room for the enlarged window. With a window manager the windows get its frames, and the
    close box is its own.
    """

    def __init__(self, program, name, scale=1, screen_size=(800, 600), window_manager=None):
        self.program = program
        self.scale = scale
        self.work = tempfile.mkdtemp(prefix="zorp-e2e-%s-" % name)
        self.config = os.path.join(self.work, "config")
        self.ini_path = os.path.join(self.config, "zorp", "zorp.ini")
        runtime = os.path.join(self.work, "runtime")
        os.makedirs(self.config)
        os.makedirs(runtime, mode=0o700)
        self.server = XvfbServer(*screen_size)
        self.env = dict(os.environ)
        self.env.pop("QT_SCALE_FACTOR", None)
        if scale != 1:
            self.env["QT_SCALE_FACTOR"] = str(scale)
        self.env.update({
            "DISPLAY": self.server.display,
            "XDG_CONFIG_HOME": self.config,
            "XDG_RUNTIME_DIR": runtime,
            # Openbox writes its log under the cache folder; it stays in the work folder.
            "XDG_CACHE_HOME": os.path.join(self.work, "cache"),
            "QT_QPA_PLATFORM": "xcb",
        })
        self.window_manager = None
        if window_manager == "openbox":
            self._wm_log = open(os.path.join(self.work, "openbox.log"), "ab")
            self.window_manager = Openbox(self.env, self._wm_log)
        # The program's own environment; a session on another display server changes it.
        self.program_env = self.env
        self.process = None
        self.window = None
        self.geometry = None
        self.origin = None
        self._log = None
        self._failed = False

    # --- the session's life ---

    def __enter__(self):
        return self

    def __exit__(self, kind, value, trace):
        self._failed = kind is not None
        self.end_program()
        if self.window_manager:
            self.window_manager.stop()
            self._wm_log.close()
        self.server.stop()
        if self._log:
            self._log.close()
        if self._failed:
            print("work folder kept: %s" % self.work, file=sys.stderr)
            log = os.path.join(self.work, "zorp.log")
            if os.path.exists(log):
                with open(log, encoding="utf-8", errors="replace") as text:
                    sys.stderr.write("program output:\n" + text.read())
        else:
            shutil.rmtree(self.work, ignore_errors=True)
        return False

    def end_program(self):
        """Kills the program if it still runs."""
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def write_ini(self, data):
        os.makedirs(os.path.dirname(self.ini_path), exist_ok=True)
        with open(self.ini_path, "wb") as ini:
            ini.write(data)

    def read_ini(self):
        with open(self.ini_path, "rb") as ini:
            return ini.read()

    def x_connection(self):
        """A connection of the harness's own to the program's X server."""
        return Display(":%d" % self.server.number)

    def start(self, cwd=None, **options):
        """Starts the program; it returns once the main window is on the screen."""
        self.start_only(cwd, **options)
        self.wait_for_main_window()

    def start_only(self, cwd=None, before_exec=None, **options):
        """Starts the program, its output going to zorp.log unless the options of Popen say
        otherwise; before_exec runs in the child just before the program does."""
        if self._log is None:
            self._log = open(os.path.join(self.work, "zorp.log"), "ab")

        def prepare():
            die_with_parent()
            if before_exec:
                before_exec()
        options = dict({"stdout": self._log, "stderr": subprocess.STDOUT}, **options)
        self.process = subprocess.Popen([self.program], env=self.program_env, cwd=cwd or self.work,
                                        preexec_fn=prepare, **options)

    def wait_for_main_window(self):
        self.window = self.find_window(MAIN_TITLE, timeout=20)
        self.geometry = self.window_geometry(self.window)
        left, top, width, height = self.geometry
        self.check(width == CLIENT_WIDTH * self.scale, "the window is %d px wide" % width)
        # The client area is the part of the window below the menu bar.
        self.origin = (left, top + height - CLIENT_HEIGHT * self.scale)
        self.focus()

    def window_geometry(self, window):
        """(left, top, width, height) of the window's inside on the screen, framed or not."""
        # xwininfo counts from the screen's corner also for a window inside a manager's frame.
        info = subprocess.run(["xwininfo", "-id", str(window)], env=self.env, check=True,
                              stdout=subprocess.PIPE, text=True, timeout=30).stdout
        values = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def close_window(self):
        """The window's close request: a click on the close box, or on a bare X server the
        message a window manager would send for that click."""
        if self.window_manager:
            x, y = self.window_manager.close_button(self.window, self.geometry)
            self.xdotool("mousemove", str(x), str(y), "click", "1")
        else:
            # No Debian tool sends it by itself, so it is sent as a window manager sends it.
            connection = self.x_connection()
            delete = connection.intern_atom("WM_DELETE_WINDOW")
            message = ClientMessage(window=self.window,
                                    client_type=connection.intern_atom("WM_PROTOCOLS"),
                                    data=(32, [delete, X.CurrentTime, 0, 0, 0]))
            connection.create_resource_object("window", self.window).send_event(message)
            connection.sync()
            connection.close()

    def wait_for_exit(self, timeout=10):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise CheckFailed("the program did not end within %d s" % timeout)

    def running(self):
        return self.process.poll() is None

    # --- windows and input ---

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.env, check=True, timeout=30,
                       stdout=subprocess.DEVNULL)

    def xdotool_output(self, *arguments):
        return subprocess.run(["xdotool", *arguments], env=self.env, check=True, timeout=30,
                              stdout=subprocess.PIPE, text=True).stdout

    def visible_windows(self, title):
        found = subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title.replace(".", r"\.")],
            env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
            timeout=30)
        return [int(w) for w in found.stdout.split()]

    def find_window(self, title, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            windows = self.visible_windows(title)
            if windows:
                return windows[0]
            if self.process and self.process.poll() is not None:
                raise CheckFailed("the program ended (code %d) before showing \"%s\""
                                  % (self.process.returncode, title))
            time.sleep(0.05)
        raise CheckFailed("no window \"%s\" came up within %d s" % (title, timeout))

    def focus(self, window=None):
        """Gives the keyboard to the window; without one the keys already go where they should."""
        window = window or self.window
        if window is not None:
            self.xdotool("windowfocus", "--sync", str(window))

    def click(self, x, y, double=False):
        """A left click at a point of the client area, in the program's pixels."""
        screen_x = round(self.origin[0] + self.scale * x)
        screen_y = round(self.origin[1] + self.scale * y)
        # The server takes the move before the press, so no waiting is needed in between
        # (and "mousemove --sync" would hang when the pointer is already there).
        repeat = ["--repeat", "2", "--delay", "80"] if double else []
        self.xdotool("mousemove", str(screen_x), str(screen_y), "click", *repeat, "1")

    def drop(self, column, row=2):
        """A click on a column target, over one of its cells."""
        self.click(*cell_centre(row, column))

    def slide(self, handle):
        self.click(*handle_centre(handle))

    def keys(self, *names):
        self.focus()
        self.xdotool("key", "--delay", "60", *names)

    def type_text(self, text):
        self.focus()
        self.xdotool("type", "--delay", "40", text)

    def menu(self, access_key, *moves):
        """Opens a menu of the menu bar with Alt and its access key, then moves through it."""
        self.keys("alt+" + access_key)
        time.sleep(0.2)
        self.xdotool("key", "--delay", "120", *moves)

    def new_game(self, name1, name2):
        self.menu("g", "Right", "Right", "Return")
        time.sleep(0.2)
        self.type_text(name1)
        self.keys("Return")
        time.sleep(0.1)
        self.type_text(name2)
        self.keys("Return")

    def box_cover(self):
        """The cells 1 to 9 that the open game message box (with any frame) leaves uncovered."""
        box = self.find_window(BOX_TITLE)
        left, top, width, height = self.window_geometry(box)
        if self.window_manager:
            frame_left, frame_right, frame_top, frame_bottom = \
                self.window_manager.frame_extents(box)
            left, top = left - frame_left, top - frame_top
            width, height = width + frame_left + frame_right, height + frame_top + frame_bottom
        uncovered = []
        for cell in range(1, 10):
            x, y = cell_centre((cell - 1) // 3 + 1, (cell - 1) % 3 + 1)
            screen_x = self.origin[0] + self.scale * x
            screen_y = self.origin[1] + self.scale * y
            if not (left <= screen_x < left + width and top <= screen_y < top + height):
                uncovered.append(cell)
        return uncovered

    def answer_box(self, key):
        """Answers the open game message box with a key; returns the box's window."""
        box = self.find_window(BOX_TITLE)
        self.xdotool("windowfocus", "--sync", str(box))
        self.xdotool("key", key)
        deadline = time.monotonic() + 10
        while box in self.visible_windows(BOX_TITLE):
            if time.monotonic() > deadline:
                raise CheckFailed("the message box stayed open after %s" % key)
            time.sleep(0.05)
        if self.running():
            # The program may end meanwhile, taking the window with it.
            subprocess.run(["xdotool", "windowfocus", "--sync", str(self.window)], env=self.env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        return box

    # --- the screen ---

    def screen(self):
        return Screen(ScreenImage.capture(self.env), self.origin, self.scale)

    def expect(self, what, test, timeout=5.0):
        """Waits until test(screen) holds; fails, keeping the last screenshot, if it never does."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.screen()
            if test(shot):
                return shot
            if time.monotonic() > deadline:
                self.keep(shot, what)
                raise CheckFailed("on screen: %s" % what)
            time.sleep(0.1)

    def settled(self, delay=0.4):
        """A screenshot after the program had time to answer the last input."""
        time.sleep(delay)
        return self.screen()

    def keep(self, shot, what):
        name = "".join(c if c.isalnum() else "_" for c in what)[:60] + ".ppm"
        with open(os.path.join(self.work, name), "wb") as out:
            out.write(shot.image.to_ppm())

    def check(self, condition, what, shot=None):
        if not condition:
            if shot is not None:
                self.keep(shot, what)
            raise CheckFailed(what)


class Screen:
    """A screenshot read in the main window's client coordinates, in the program's pixels."""

    def __init__(self, image, origin, scale=1):
        self.image = image
        self.origin = origin
        self.scale = scale

    def _screen_rect(self, left, top, width, height):
        return (self.origin[0] + self.scale * left, self.origin[1] + self.scale * top,
                self.scale * width, self.scale * height)

    def at(self, x, y):
        return self.image.pixel(self.origin[0] + self.scale * x, self.origin[1] + self.scale * y)

    def background(self):
        """The window's background, read beside the board where nothing is ever drawn."""
        return self.at(px(600), px(4500))

    def cell(self, row, column, background):
        colour = self.at(*cell_centre(row, column))
        if near(colour, RED):
            return "r"
        if near(colour, YELLOW):
            return "y"
        if near(colour, background):
            return "0"
        return "?"

    def board_shows(self, background, expected, cells):
        """Whether the given cells (1 to 9) show what the board string expected holds there."""
        seen = self.board(background)
        return all(seen[c - 1] == expected[c - 1] for c in cells)

    def board(self, background):
        """The board string as seen: what shows through the hole over each cell."""
        return "".join(self.cell(r, c, background) for r in (1, 2, 3) for c in (1, 2, 3))

    def stock(self, colour):
        """How many small discs of the colour stand in the stock."""
        expected = RED if colour == "r" else YELLOW
        return sum(1 for i in range(1, 6) if near(self.at(*stock_centre(colour, i)), expected))

    def handles_shown(self, background):
        """The numbers of the handles whose picture is on the screen."""
        return [h for h in range(1, 13)
                if not near(self.at(*handle_corner(h)), background, 30)]

    def columns_shown(self, background):
        return [c for c in (1, 2, 3) if not near(self.at(*column_frame(c)), background, 30)]

    def region(self, left, top, width, height):
        return self.image.region(*self._screen_rect(left, top, width, height))

    def status_ink(self, background):
        """The x of every pixel column of the status line that shows text."""
        left, top, width, height = STATUS_BAND
        columns = self.image.columns_where(*self._screen_rect(left, top, width, height),
                                           lambda p: not near(p, background, 40))
        return sorted({(x - self.origin[0]) // self.scale for x in columns})

    def status_colours(self, background):
        """How often each colour other than the background shows in the status line."""
        left, top, width, height = STATUS_BAND
        seen = {}
        for pixel in self.image.region(*self._screen_rect(left, top, width, height)):
            if not near(pixel, background, 40):
                seen[pixel] = seen.get(pixel, 0) + 1
        return seen


def expected_ini(skin="", back=(0, 0, 0), font=(255, 255, 255), player1="", player2=""):
    """The 13 lines the program writes when quitting is confirmed."""
    lines = ["[Zorp!]", "Skin=" + skin, "",
             "BackColorR=%d" % back[0], "BackColorg=%d" % back[1], "BackColorb=%d" % back[2],
             "FontColorR=%d" % font[0], "FontColorg=%d" % font[1], "FontColorb=%d" % font[2],
             "", "Player1=" + player1, "Player2=" + player2, ""]
    return "".join(line + "\r\n" for line in lines).encode("latin-1")


def run(scenario):
    """Runs one scenario function with the command line's options; exits 0 when it passes."""
    arguments = options()
    started = time.monotonic()
    try:
        scenario(arguments)
    except CheckFailed as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        sys.exit(1)
    print("passed in %.1f s" % (time.monotonic() - started))
