"""The real program's answer to command lines and to a missing window system.

Each row runs the built program with its own settings folder and checks the exit status,
what it printed and what became of zorp.ini. Help, version and mistakes end at once and
leave the settings folder as it was; without a window system the program says so in one
line, ends with status 1 and creates no zorp.ini; only a start that goes ahead appends the
banner.
"""

import argparse
import contextlib
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from xvfb_server import XvfbServer, die_with_parent, silent_display

BANNER = b"; Zorp! v1.0\r\n"
MAIN_TITLE = r"^Zorp! v1\.0$"
EARLIER_SETTINGS = b"[Zorp!]\r\nPlayer1=Anna\r\n"
HINT = "Try 'zorp --help' for more information.\n"


# name, arguments, environment (None removes a variable), exit status, standard output,
# standard error (both exact texts or compiled patterns), whether zorp.ini exists beforehand.
QUICK_ROWS = [
    ("help", ["--help"], {"QT_QPA_PLATFORM": "offscreen"}, 0,
     re.compile(r"\AUsage: zorp \[QT-OPTION\]\.\.\.\n(.*\n)*  -h, --help .*\n"
                r"      --version .*\n(.*\n)*\Z"), "", True),
    ("version", ["--version"], {"QT_QPA_PLATFORM": "offscreen"}, 0, "Zorp! v1.0\n", "", True),
    ("unknown option", ["--bogus"], {"QT_QPA_PLATFORM": "offscreen"}, 2, "",
     "zorp: unknown option '--bogus'\n" + HINT, True),
    ("Qt's option without its value", ["-style"], {"QT_QPA_PLATFORM": "offscreen"}, 2, "",
     "zorp: option '-style' needs a value\n" + HINT, True),
    ("no display set", [], {"DISPLAY": None, "QT_QPA_PLATFORM": None}, 1, "",
     re.compile(r"\Azorp: cannot open a window: DISPLAY is not set; [^\n]*\n\Z"), False),
    ("a display that does not answer", [], {"DISPLAY": silent_display(), "QT_QPA_PLATFORM": None},
     1, "", re.compile(r'\Azorp: cannot open a window: the X display ":\d+" does not answer; '
                       r"[^\n]*\n\Z"), False),
    ("an unknown platform plugin", ["-platform", "bogus"], {"QT_QPA_PLATFORM": None}, 1, "",
     re.compile(r'\Azorp: cannot open a window: the platform plugin "bogus" is not available; '
                r"[^\n]*offscreen[^\n]*\n\Z"), False),
]


class CheckFailed(AssertionError):
    pass


def check(condition, what):
    if not condition:
        raise CheckFailed(what)


def matches(expected, text):
    return expected.match(text) is not None if isinstance(expected, re.Pattern) else text == expected


class Row:
    """One run of the program in a folder of its own."""

    def __init__(self, program, name, environment, settings_before):
        self.program = program
        self.name = name
        self.work = tempfile.mkdtemp(prefix="zorp-command-line-")
        self.ini = os.path.join(self.work, "config", "zorp", "zorp.ini")
        runtime = os.path.join(self.work, "runtime")
        os.makedirs(runtime, mode=0o700)
        os.makedirs(os.path.join(self.work, "config"))
        self.env = dict(os.environ)
        for variable in ("WAYLAND_DISPLAY", "XDG_SESSION_TYPE"):
            self.env.pop(variable, None)
        self.env.update({"XDG_CONFIG_HOME": os.path.join(self.work, "config"),
                         "XDG_RUNTIME_DIR": runtime})
        for variable, value in environment.items():
            if value is None:
                self.env.pop(variable, None)
            else:
                self.env[variable] = value
        if settings_before:
            os.makedirs(os.path.dirname(self.ini))
            with open(self.ini, "wb") as ini:
                ini.write(EARLIER_SETTINGS)
            # An old time stamp, so that any write would show in it.
            os.utime(self.ini, (1_000_000_000, 1_000_000_000))

    def ini_bytes(self):
        if not os.path.exists(self.ini):
            return None
        with open(self.ini, "rb") as ini:
            return ini.read()

    def config_state(self):
        """Every folder and file under the settings folder, with the files' bytes and times."""
        state = []
        for folder, folders, files in os.walk(self.env["XDG_CONFIG_HOME"]):
            state.append(folder)
            for name in files:
                path = os.path.join(folder, name)
                with open(path, "rb") as data:
                    state.append((path, data.read(), os.stat(path).st_mtime_ns))
        return sorted(state, key=str)

    def start(self, arguments):
        return subprocess.Popen([self.program, *arguments], env=self.env, cwd=self.work,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                preexec_fn=die_with_parent)

    def finish(self):
        shutil.rmtree(self.work, ignore_errors=True)


def quick_row(program, row):
    name, arguments, environment, status, stdout, stderr, settings_before = row
    run = Row(program, name, environment, settings_before)
    before = run.config_state()
    process = run.start(arguments)
    try:
        out, err = process.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        raise CheckFailed("%s: the program was still running after 10 s" % name)
    out, err = out.decode(errors="replace"), err.decode(errors="replace")
    check(process.returncode == status,
          "%s: exit status %d, not %d; standard error:\n%s" % (name, process.returncode, status,
                                                                err))
    check(matches(stdout, out), "%s: standard output was:\n%s" % (name, out))
    check(matches(stderr, err), "%s: standard error was:\n%s" % (name, err))
    check(run.config_state() == before,
          "%s: the settings folder changed: %s" % (name, run.config_state()))
    run.finish()


def wait_for(what, test, process, timeout=20):
    deadline = time.monotonic() + timeout
    while not test():
        if process.poll() is not None:
            raise CheckFailed("the program ended (status %d) before %s"
                              % (process.returncode, what))
        if time.monotonic() > deadline:
            raise CheckFailed("%s did not happen within %d s" % (what, timeout))
        time.sleep(0.05)


@contextlib.contextmanager
def running(name, process):
    """Names the row in its failure, and ends the program however the row ends."""
    try:
        yield
    except CheckFailed as failure:
        raise CheckFailed("%s: %s" % (name, failure))
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
        process.communicate(timeout=10)


def starting_row(program, name, arguments, environment, window_shows):
    """A start that goes ahead: the banner is appended and, on a display, the window comes up."""
    run = Row(program, name, environment, settings_before=True)
    process = run.start(arguments)
    with running(name, process):
        wait_for("the banner line", lambda: run.ini_bytes() == EARLIER_SETTINGS + BANNER,
                 process)
        if window_shows:
            def main_window_shown():
                found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                        MAIN_TITLE], env=run.env, stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL, text=True, timeout=30)
                return found.stdout.split() != []
            wait_for("the main window", main_window_shown, process)
    run.finish()


def planted_libraries_row(program, planted):
    """Sound libraries of the same names in the working folder are never loaded: the program
    says it plays no sounds (there is no server and no device), and the planted copies have
    left no trace."""
    name = "sound libraries planted in the working folder"
    run = Row(program, name, {"QT_QPA_PLATFORM": "offscreen",
                              "PULSE_SERVER": "unix:/nonexistent/zorp-no-sound-server",
                              "ALSA_CONFIG_PATH": os.devnull}, settings_before=False)
    for library in ("libpulse.so.0", "libasound.so.2"):
        shutil.copy(planted, os.path.join(run.work, library))
    errors = os.path.join(run.work, "stderr.txt")
    with open(errors, "wb") as stderr:
        process = subprocess.Popen([program], env=run.env, cwd=run.work,
                                   stdout=subprocess.DEVNULL, stderr=stderr,
                                   preexec_fn=die_with_parent)
    with running(name, process):
        def said_silent():
            with open(errors, "rb") as text:
                return b"playing no sounds" in text.read()
        wait_for("the line about playing no sounds", said_silent, process)
        check(not os.path.exists(os.path.join(run.work, "planted-library-was-loaded")),
              "a library was loaded from the working folder")
    run.finish()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True, help="the built zorp")
    parser.add_argument("--planted-library", required=True,
                        help="a library that leaves a file in the working folder when loaded")
    arguments = parser.parse_args()
    program = os.path.abspath(arguments.program)
    planted = os.path.abspath(arguments.planted_library)
    started = time.monotonic()
    server = XvfbServer()
    rows = [lambda row=row: quick_row(program, row) for row in QUICK_ROWS] + [
        lambda: starting_row(program, "no option", [],
                             {"DISPLAY": server.display, "QT_QPA_PLATFORM": None}, True),
        # Qt's own options still reach Qt: without it there would be no display to open.
        lambda: starting_row(program, "Qt's -platform option", ["-platform", "offscreen"],
                             {"DISPLAY": None, "QT_QPA_PLATFORM": None}, False),
        lambda: planted_libraries_row(program, planted),
    ]
    failures = 0
    try:
        for row in rows:
            try:
                row()
            except CheckFailed as failure:
                print("FAILED: %s" % failure, file=sys.stderr)
                failures += 1
    finally:
        server.stop()
    if failures:
        sys.exit(1)
    print("passed in %.1f s" % (time.monotonic() - started))


if __name__ == "__main__":
    main()
