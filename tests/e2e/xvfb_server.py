"""A private Xvfb on a display number the server picks for itself."""

import ctypes
import os
import signal
import select
import socket
import subprocess
import time


def die_with_parent():
    """Run in a child before it starts: it ends when the test ends, even when the test is killed."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def end_process(process):
    """Asks a helper process to end, and kills it if it does not within 5 s."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def silent_display():
    """An X display number that nothing listens on, neither on its socket file nor abstract."""
    for number in range(99, 200):
        answered = False
        for address in ("/tmp/.X11-unix/X%d" % number, "\0/tmp/.X11-unix/X%d" % number):
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
                try:
                    probe.connect(address)
                    answered = True
                except OSError:
                    pass
        if not answered:
            return ":%d" % number
    raise RuntimeError("every display from :99 to :199 answers")


class XvfbServer:
    def __init__(self, width=800, height=600):
        read_end, write_end = os.pipe()
        # -displayfd lets the server take the first free display and report it.
        self._process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_parent)
        os.close(write_end)
        try:
            self.number = int(self._read_line(read_end, timeout=15))
        finally:
            os.close(read_end)
        self.display = ":%d" % self.number

    def _read_line(self, fd, timeout):
        text = b""
        deadline = time.monotonic() + timeout
        while not text.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                self.stop()
                raise RuntimeError("Xvfb did not report its display")
            chunk = os.read(fd, 64)
            if not chunk:
                self.stop()
                raise RuntimeError("Xvfb ended before it reported its display")
            text += chunk
        return text.strip()

    def stop(self):
        end_process(self._process)
