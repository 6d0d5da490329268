"""A real window manager (openbox) on the private X server, as on a player's desktop."""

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
        found = subprocess.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"],
                               env=self._env, check=True, stdout=subprocess.PIPE, text=True,
                               timeout=30).stdout
        if "=" not in found:
            raise RuntimeError("the window has no frame: " + found)
        return tuple(int(v) for v in found.split("=", 1)[1].split(","))

    def close_button(self, window, geometry):
        """The screen point of the close button in the window's title bar."""
        left, top, width, _ = geometry
        _, right, title, _ = self.frame_extents(window)
        return left + width + right - self.CLOSE_BUTTON_INSET, top - title // 2

    def stop(self):
        end_process(self._process)
