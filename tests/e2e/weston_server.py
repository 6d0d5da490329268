"""A private Weston compositor whose output is a window on the private X server.

Weston's X11 back end turns the X server's pointer and keys into Wayland input, so xdotool
can play the game under Wayland as it does under X, and screenshots of the X screen show
what Weston composed.
"""

import os
import subprocess
import time

from xvfb_server import die_with_parent, end_process


# A plain desktop: no panel with launchers to hit by mistake, no on-screen keyboard over the
# board, no animations to wait for, and no locking of an idle screen.
CONFIG = """[core]
idle-time=0

[shell]
panel-position=none
startup-animation=none
close-animation=none
animation=none
focus-animation=none
locking=false

[input-method]
path=
"""


class WestonCompositor:
    def __init__(self, x_env, runtime, log, width=800, height=600):
        self.socket = "zorp-wayland"
        # Weston wants a runtime folder of its own, readable by its user alone.
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        os.chmod(runtime, 0o700)
        self.runtime = runtime
        env = dict(x_env, XDG_RUNTIME_DIR=runtime)
        env.pop("WAYLAND_DISPLAY", None)
        config = os.path.join(runtime, "weston.ini")
        with open(config, "w") as ini:
            ini.write(CONFIG)
        self._process = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--use-pixman", "--socket=" + self.socket,
             "--width=%d" % width, "--height=%d" % height, "--config=" + config],
            env=env, stdout=log, stderr=subprocess.STDOUT, preexec_fn=die_with_parent)
        try:
            self.window = self._wait_for_output(x_env)
            self._let_pointer_in(x_env, width, height)
        except BaseException:
            self.stop()
            raise

    def _wait_for_output(self, x_env):
        """Waits for the listening socket and the output's X window; returns the window."""
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if self._process.poll() is not None:
                raise RuntimeError("weston ended (code %d) before it was ready"
                                   % self._process.returncode)
            # Weston names its output window in _NET_WM_NAME alone, which xwininfo reads.
            tree = subprocess.run(["xwininfo", "-root", "-children"], env=x_env,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                  timeout=30).stdout
            found = [line.split()[0] for line in tree.splitlines()
                     if '"Weston Compositor' in line]
            if found and os.path.exists(os.path.join(self.runtime, self.socket)):
                return int(found[0], 16)
            time.sleep(0.05)
        raise RuntimeError("weston was not ready within 20 s")

    def _let_pointer_in(self, x_env, width, height):
        """Moves the X pointer off the output window and back to its middle; the X screen must
        be taller. The X11 back end takes the pointer's entry as a place but each later X motion
        only as a step from the X position before. With the pointer already resting where the
        window appears, Weston's own pointer now and then stays at (0, 0) while the steps count
        from the screen's centre, and clicks land up and left of their aim, often on the
        desktop. Coming in again sets both to the same place."""
        for y in (height + 5, height // 2):
            subprocess.run(["xdotool", "mousemove", str(width // 2), str(y)], env=x_env,
                           check=True, timeout=30)
            time.sleep(0.1)

    def client_env(self, env):
        """The environment of a program that is to run on this compositor alone."""
        client = dict(env, XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.socket,
                      QT_QPA_PLATFORM="wayland")
        # Without an X display the program cannot end up on the X server by mistake.
        client.pop("DISPLAY", None)
        return client

    def stop(self):
        end_process(self._process)
