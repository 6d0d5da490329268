"""A real window manager (openbox) on the private X server, as on a player's desktop."""

import re
import subprocess
import time

from xvfb_server import die_with_parent, end_process


class Openbox:
    """Openbox with its default configuration; ready once it has announced itself on the root."""

    # Openbox's default title bar ends in its close button, about 10 px in from the frame's
    # right edge and in the middle of the bar.
    CLOSE_BUTTON_INSET = 10

    def __init__(self, env, log):
        self._env = env
        self._process = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=log,
                                         stderr=subprocess.STDOUT, preexec_fn=die_with_parent)
        deadline = time.monotonic() + 15
        while not self._announced():
            if self._process.poll() is not None:
                raise RuntimeError("openbox ended (code %d) before it took the screen"
                                   % self._process.returncode)
            if time.monotonic() > deadline:
                self.stop()
                raise RuntimeError("openbox did not take the screen within 15 s")
            time.sleep(0.05)

    def _announced(self):
        # A window manager marks the root with the window that names it once it is running.
        found = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self._env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                               timeout=30).stdout
        return "window id #" in found

    def frame_extents(self, window):
        """(left, right, top, bottom) of the frame openbox drew around the window."""
        found = self._query("xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
        if "=" not in found:
            raise RuntimeError("the window has no frame: " + found)
        return tuple(int(v) for v in found.split("=", 1)[1].split(","))

    def _query(self, *command):
        return subprocess.run(command, env=self._env, check=True, stdout=subprocess.PIPE,
                              text=True, timeout=30).stdout

    def _children(self, window):
        """The window's parent, and (id, left, top, width, height) on the screen of its children."""
        info = self._query("xwininfo", "-children", "-id", str(window))
        parent = int(re.search(r"Parent window id: (0x[0-9a-f]+)", info).group(1), 16)
        children = []
        for line in info.splitlines():
            # "0x2003d2 (has no name): ()  165x14+52+2  +246+226": size, place in the
            # parent, place on the screen.
            found = re.match(r"\s+(0x[0-9a-f]+) .*\s(\d+)x(\d+)[+-]-?\d+[+-]-?\d+"
                             r"\s+\+(-?\d+)\+(-?\d+)\s*$", line)
            if found:
                child, width, height, left, top = (int(v, 0) for v in found.groups())
                children.append((child, left, top, width, height))
        return parent, children

    def _title_bar(self, window, top):
        """The parts of the title bar of a window whose inside starts at top on the screen, and
        which of them is the place of the title."""
        frame, _ = self._children(window)
        _, parts = self._children(frame)
        # The title bar is the largest part of the frame above the window. The title's place
        # is the widest of its parts at least half as high as the bar: the others are buttons,
        # the icon and thin handles along the edges for resizing.
        bar = max((p for p in parts if p[0] != window and p[2] + p[4] <= top),
                  key=lambda p: p[3] * p[4])
        _, bar_parts = self._children(bar[0])
        label = max((p for p in bar_parts if 2 * p[4] >= bar[4]), key=lambda p: p[3])
        return bar_parts, label

    def title_label(self, window, top):
        """(left, top, width, height) on the screen of the place in the window's title bar
        that openbox writes the title in."""
        return self._title_bar(window, top)[1][1:]

    def title_buttons(self, window, top):
        """The screen centres of the buttons right of the title, from the title outwards."""
        parts, (_, label_left, _, label_width, _) = self._title_bar(window, top)
        buttons = sorted((left, top, width) for _, left, top, width, height in parts
                         if width == height and left >= label_left + label_width)
        return [(left + width // 2, top + width // 2) for left, top, width in buttons]

    def allowed_actions(self, window):
        """The names of what openbox lets the user do with the window (_NET_WM_ALLOWED_ACTIONS)."""
        found = self._query("xprop", "-id", str(window), "_NET_WM_ALLOWED_ACTIONS")
        if "=" not in found:
            raise RuntimeError("openbox named no actions for the window: " + found)
        return {name.strip() for name in found.split("=", 1)[1].split(",")}

    def close_button(self, window, geometry):
        """The screen point of the close button in the window's title bar."""
        left, top, width, _ = geometry
        _, right, title, _ = self.frame_extents(window)
        return left + width + right - self.CLOSE_BUTTON_INSET, top - title // 2

    def stop(self):
        end_process(self._process)
