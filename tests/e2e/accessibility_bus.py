"""A private session bus on which the accessibility bus is started as a desktop starts it, and
the program's and the screen reader's side connected to it."""

import os
import subprocess
import time

from xvfb_server import die_with_parent, end_process


class AccessibilityBus:
    def __init__(self, folder):
        socket = os.path.join(folder, "session-bus")
        self.address = "unix:path=" + socket
        runtime = os.path.join(folder, "bus-runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        # The accessibility bus is started on demand by this bus, with this bus's environment:
        # no display, so both sides find it through the session bus alone.
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": folder,
               "XDG_RUNTIME_DIR": runtime}
        self._process = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + self.address],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_parent)
        deadline = time.monotonic() + 10
        while not os.path.exists(socket):
            if time.monotonic() > deadline or self._process.poll() is not None:
                self.stop()
                raise RuntimeError("the private session bus did not start")
            time.sleep(0.02)

    def program_env(self, env):
        """The program's environment, its accessibility on from the start."""
        env = dict(env)
        env.update({"DBUS_SESSION_BUS_ADDRESS": self.address,
                    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        return env

    def stop(self):
        # The accessibility bus and its registry end with the session bus they belong to.
        end_process(self._process)
