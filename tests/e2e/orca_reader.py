"""Orca, Debian's screen reader, on a private session bus with a private speech server. Its speech is read
from its debug output, where every utterance is a "SPEECH OUTPUT" line; speech-dispatcher
takes it with its dummy output module into an ALSA null device, so nothing is heard."""

import os
import re
import subprocess
import threading
import time
import tty

from xvfb_server import die_with_parent, end_process

UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?:\{'|\[\{|\n)", re.DOTALL)

SPEECH_CONFIG = """AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "alsa"
AudioALSADevice "null"
LogLevel 3
"""


def separate_orca():
    """The command that starts Orca where it sees no other copy: a process namespace of its
    own, as root or, for anyone else, inside a user namespace of their own. Orca allows one
    copy per user, and --replace would stop any other Orca of the user's, a real one too."""
    command = ["unshare", "--pid", "--fork", "--kill-child", "--mount-proc"]
    if os.geteuid() != 0:
        # Mapped to the same user, not to root: the buses check the user a client names
        # against the one they see.
        command[1:1] = ["--user", "--map-current-user"]
    return command


class OrcaReader:
    """The session bus, speech-dispatcher and Orca, with their homes in `folder`; `display` is
    the X server's."""

    def __init__(self, folder, display):
        self.folder = folder
        self._processes = []
        os.makedirs(folder, mode=0o700)
        self.home = self._own("home")
        runtime = self._own("runtime")
        self.env = {"PATH": "/usr/bin:/bin", "HOME": self.home, "DISPLAY": display,
                    "XDG_RUNTIME_DIR": runtime, "XDG_CONFIG_HOME": self._own("home/config"),
                    "XDG_DATA_HOME": self._own("home/data"),
                    "XDG_CACHE_HOME": self._own("home/cache"), "GSETTINGS_BACKEND": "memory",
                    "LANG": "C.UTF-8", "NO_AT_BRIDGE": "1"}
        self._log = open(os.path.join(folder, "reader.log"), "ab")
        # The session bus starts the accessibility bus and its registry on demand, with this
        # environment: the registry needs the display to see the keys.
        socket = os.path.join(self._own("bus"), "session-bus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + socket
        self._start(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                     "--address=unix:path=" + socket])
        self._wait_for(lambda: os.path.exists(socket), "the private session bus")
        speech = self._own("speech")
        with open(os.path.join(speech, "speechd.conf"), "w") as conf:
            conf.write(SPEECH_CONFIG)
        speech_socket = os.path.join(speech, "speechd.sock")
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + speech_socket
        self._start(["speech-dispatcher", "--run-single", "--timeout", "0",
                     "--communication-method", "unix_socket", "--socket-path", speech_socket,
                     "--config-dir", speech, "--pid-file", os.path.join(speech, "pid"),
                     "--log-dir", speech])
        self._wait_for(lambda: os.path.exists(speech_socket), "speech-dispatcher")
        self.debug_path = os.path.join(self._own("orca"), "debug.out")
        self._orca = self._start(separate_orca() + ["orca", "--debug", "--debug-file",
                                                    self._debug_terminal(),
                                                    "--user-prefs", self._own("orca/prefs")])
        # Orca has connected to the registry and the speech server once it has said so; its
        # debug output is open by then, so the copy ends when Orca does.
        self.wait_for_speech("Screen reader on", start=0, timeout=30)
        os.close(self._terminal_side)

    def _debug_terminal(self):
        """A terminal for Orca's debug output, copied into debug_path as it comes. Orca writes
        a debug file in blocks of 8 KiB, so what it said would show only after it went on
        talking; to a terminal Python writes each line at once."""
        terminal, self._terminal_side = os.openpty()
        # Raw: the lines come through as written, without carriage returns added.
        tty.setraw(self._terminal_side)
        self._copy = threading.Thread(target=self._copy_debug, args=(terminal,), daemon=True)
        self._copy.start()
        return os.ttyname(self._terminal_side)

    def _copy_debug(self, terminal):
        with open(self.debug_path, "ab", buffering=0) as copy:
            while True:
                try:
                    chunk = os.read(terminal, 65536)
                except OSError:
                    # No one holds the terminal's other side any more: Orca has ended.
                    break
                if not chunk:
                    break
                copy.write(chunk)
        os.close(terminal)

    def _own(self, name):
        path = os.path.join(self.folder, name)
        os.makedirs(path, mode=0o700, exist_ok=True)
        return path

    def _start(self, command):
        process = subprocess.Popen(command, env=self.env, cwd=self.home, stdout=self._log,
                                   stderr=subprocess.STDOUT, preexec_fn=die_with_parent)
        self._processes.append(process)
        return process

    def _wait_for(self, test, what, timeout=15):
        deadline = time.monotonic() + timeout
        while not test():
            if time.monotonic() > deadline:
                raise RuntimeError("%s did not start within %d s" % (what, timeout))
            if any(p.poll() is not None for p in self._processes):
                raise RuntimeError("%s ended while starting" % what)
            time.sleep(0.05)

    def program_env(self, env):
        """The game's environment: on the reader's bus, its accessibility on from the start."""
        return dict(env, DBUS_SESSION_BUS_ADDRESS=self.env["DBUS_SESSION_BUS_ADDRESS"],
                    QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")

    def spoken(self, start=0):
        """Every utterance since byte `start` of the debug output, and where it ends."""
        try:
            with open(self.debug_path, "rb") as debug:
                debug.seek(start)
                text = debug.read()
        except FileNotFoundError:
            return [], start
        # Only whole lines count; the last may still be written.
        end = text.rfind(b"\n") + 1
        # "SPEECH OUTPUT: 'text'" and the voice's settings, or a list of them for an utterance
        # in pieces; a text of several lines goes on under the first, indented.
        found = UTTERANCE.finditer(text[:end].decode("utf-8", "replace"))
        said = [" ".join(line.strip() for line in m.group(1).splitlines()) for m in found]
        return said, start + end

    def mark(self):
        return self.spoken(0)[1]

    def wait_for_speech(self, *words, start, timeout=10):
        """The first utterance since `start` holding every one of the words, case ignored;
        all that was said meanwhile if none does."""
        deadline = time.monotonic() + timeout
        while True:
            said, _ = self.spoken(start)
            # An utterance may come in pieces; the words may stand in neighbouring ones.
            joined = " | ".join(said)
            for utterance in said + [joined]:
                if all(w.lower() in utterance.lower() for w in words):
                    return utterance
            if time.monotonic() > deadline:
                raise AssertionError("Orca did not say %s; it said: %s" % (list(words), said))
            if self._orca.poll() is not None:
                raise AssertionError("Orca ended (code %d)" % self._orca.returncode)
            time.sleep(0.1)

    def settle(self, quiet=0.4, timeout=10):
        """Waits until Orca has written nothing for `quiet` seconds: it has done with the last
        key and the events it brought. A key pressed while Orca is busy waits for its answer
        longer than the game's toolkit does (a tenth of a second), which then takes the key as
        not Orca's and hands it to the game as well."""
        deadline = time.monotonic() + timeout
        size, since = -1, time.monotonic()
        while time.monotonic() < deadline:
            now = os.path.getsize(self.debug_path)
            if now != size:
                size, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return
            time.sleep(0.05)
        raise AssertionError("Orca was still busy after %d s" % timeout)

    def stop(self):
        for process in reversed(self._processes):
            end_process(process)
        self._log.close()
        self._copy.join(timeout=5)
