"""The real program started as launchers, daemons, shells and odd accounts start it, and its
window system taken away from it mid-game.

A start that goes ahead shows the main window and appends the banner, whatever state its
standard descriptors, its file-size limit or its account are in; an X or Wayland display that
never answers ends it with one line; a session bus that never answers costs accessibility, not
the window; tight memory and stack limits start it or end it with one line, never by a crash; a
window system that goes away saves the names typed; a file the player may not write, and
settings with no home to go to, are left alone.
"""

import os
import pwd
import resource
import shutil
import signal
import socket
import subprocess
import sys
import time

from session_end import BEFORE, TYPED, start_and_type_names, type_new_names
from start_sound import SoundServer
from wayland_smoke import wait_for_title
from weston_server import WestonCompositor
from xvfb_server import die_with_parent, silent_display
from zorp_player import BANNER, BOX_TITLE, MAIN_TITLE, CheckFailed, ZorpSession, expected_ini, run

EARLIER = b"[Zorp!]\r\nPlayer1=Anna\r\n"
# What a session end writes after a start on EARLIER: the black window's inverted font.
EARLIER_SAVED = expected_ini(player1="Anna")
# No sound server and no sound device: the program says so in a line on standard error.
SILENT = {"PULSE_SERVER": "unix:/nonexistent/zorp-no-sound-server",
          "ALSA_CONFIG_PATH": os.devnull}
# A 64 MiB file cannot be made under this, as the sound library's shared memory wants.
SIZE_LIMIT = 60000 * 1024


def limit(kind, size):
    """As `ulimit` sets it: the soft and the hard limit both."""
    return lambda: resource.setrlimit(kind, (size, size))


def close_descriptors(closed):
    def close():
        for fd in closed:
            os.close(fd)
    return close


def limit_file_size(size):
    return lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))


def dead_pipe():
    """The writing end of a pipe whose reader is gone."""
    read_end, write_end = os.pipe()
    os.close(read_end)
    return write_end


def log_text(session):
    with open(os.path.join(session.work, "zorp.log"), encoding="utf-8", errors="replace") as log:
        return log.read()


def end_by_sigterm(session, what):
    os.kill(session.process.pid, signal.SIGTERM)
    code = session.wait_for_exit()
    session.check(code == -signal.SIGTERM, "%s: ended by SIGTERM, not with %d" % (what, code))


# The standard descriptors closed before the program starts, and how many starts: a descriptor
# that is closed went wrong in most starts, not all.
CLOSED_ROWS = [
    ("standard input closed", (0,), 2),
    ("standard output closed", (1,), 2),
    ("standard error closed", (2,), 2),
    ("standard descriptors closed", (0, 1, 2), 3),
]

# name, what runs in the child before the program, the options of Popen, how many starts, and
# the standard descriptors that were closed.
START_ROWS = [(name, close_descriptors(closed), {}, starts, closed)
              for name, closed, starts in CLOSED_ROWS] + [
    ("standard output and error a pipe whose reader is gone", None,
     {"stdout": "dead pipe", "stderr": "dead pipe"}, 1, ()),
    ("a file-size limit below the sound library's shared memory", limit_file_size(SIZE_LIMIT),
     {}, 1, ()),
] + [
    # The main thread's stack and every thread's default far below what fonts are drawn with.
    ("ulimit -s 64", limit(resource.RLIMIT_STACK, 64 * 1024), {}, 1, ()),
]

# Room enough for the game, not for a heap of its own for every thread nor, at the smaller,
# for the sound server's client library, which then plays nothing.
MEMORY_ROWS = [("ulimit -v %d with a sound server" % size,
                limit(resource.RLIMIT_AS, size * 1024), {}, 1, ()) for size in (150000, 300000)]


def with_sound_server(session, row):
    """The start row with a sound server to play to, as on a desktop."""
    server = SoundServer(os.path.join(session.work, "sound"))
    session.program_env = dict(session.env, PULSE_SERVER=server.env["PULSE_SERVER"])
    try:
        start_row(session, row)
    finally:
        session.program_env = session.env
        server.stop()


MEMORY_LINE = "zorp: not enough memory to start"


def too_little_memory(session):
    """Below what start-up takes: one line, status 1, zorp.ini as it was, not even the
    banner."""
    session.write_ini(EARLIER)
    session.start_only(before_exec=limit(resource.RLIMIT_AS, 120000 * 1024))
    code = session.wait_for_exit(timeout=20)
    session.check(code == 1, "status %d, not 1" % code)
    lines = [line for line in log_text(session).splitlines() if line.startswith("zorp: ")]
    session.check(lines == [MEMORY_LINE], "one line says so: %r" % lines)
    session.check(session.read_ini() == EARLIER, "zorp.ini as it was: %r" % session.read_ini())


def descriptor_target(session, fd):
    try:
        return os.readlink("/proc/%d/fd/%d" % (session.process.pid, fd))
    except FileNotFoundError:
        return "closed"


def check_standard_descriptors(session, what, closed):
    """Each closed one is open on the null device; standard output and error left open still
    lead to the log."""
    log = os.path.realpath(os.path.join(session.work, "zorp.log"))
    for fd in (0, 1, 2):
        target = descriptor_target(session, fd)
        if fd in closed:
            session.check(target == os.devnull, "%s: descriptor %d on %s" % (what, fd, target))
        elif fd != 0:
            session.check(target == log, "%s: descriptor %d on %s" % (what, fd, target))


def start_row(session, row):
    name, before_exec, options, starts, closed = row
    for start in range(starts):
        what = "%s (start %d)" % (name, start + 1)
        session.write_ini(EARLIER)
        pipe = None
        if "dead pipe" in options.values():
            pipe = dead_pipe()
            options = {key: pipe if value == "dead pipe" else value
                       for key, value in options.items()}
        try:
            session.start(before_exec=before_exec, **options)
        except CheckFailed as failure:
            raise CheckFailed("%s: %s" % (what, failure))
        finally:
            if pipe is not None:
                os.close(pipe)
        session.check(session.read_ini() == EARLIER + BANNER, "%s: the banner appended" % what)
        if closed:
            check_standard_descriptors(session, what, closed)
        end_by_sigterm(session, what)
        session.check(session.read_ini() == EARLIER_SAVED, "%s: the settings saved" % what)


def silent_x_display(session):
    """An X display's socket: its path, the program's environment and the line it writes."""
    display = silent_display()
    line = ('zorp: cannot open a window: the X display "%s" does not answer; run zorp in a '
            "desktop session, or set DISPLAY to a running X server" % display)
    return "/tmp/.X11-unix/X%s" % display[1:], dict(session.env, DISPLAY=display), line


def silent_wayland_display(platform):
    """The same for a Wayland compositor's socket, with QT_QPA_PLATFORM set to `platform`."""
    def silent(session):
        runtime = session.env["XDG_RUNTIME_DIR"]
        env = dict(session.env, QT_QPA_PLATFORM=platform, WAYLAND_DISPLAY="silent-wayland")
        env.pop("DISPLAY")
        line = ('zorp: cannot open a window: the Wayland display "silent-wayland" does not '
                "answer; run zorp in a desktop session")
        return os.path.join(runtime, "silent-wayland"), env, line
    return silent


# Qt's platform plugins that open Wayland.
WAYLAND_PLATFORMS = ["wayland", "wayland-egl"]


def display_that_never_answers(session, silent):
    """A socket that takes the connection and sends nothing: one line, status 1, no file."""
    if os.path.exists(session.ini_path):
        os.remove(session.ini_path)
    path, session.program_env, expected = silent(session)
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as listener:
        listener.bind(path)
        listener.listen(8)
        try:
            session.start_only()
            started = time.monotonic()
            code = session.wait_for_exit(timeout=20)
            took = time.monotonic() - started
        finally:
            session.program_env = session.env
            os.unlink(path)
    session.check(code == 1, "status %d, not 1" % code)
    session.check(took < 15, "it took %.1f s to give up" % took)
    lines = [line for line in log_text(session).splitlines() if "cannot open a window" in line]
    session.check(lines == [expected], "one line says so: %r" % lines)
    session.check(not os.path.exists(session.ini_path), "no zorp.ini")


SESSION_BUS_LINE = "zorp: the session bus does not answer; starting without accessibility"
ACCESSIBILITY_BUS_LINE = ("zorp: the accessibility bus does not answer; starting without "
                          "accessibility")


def wait_for_socket(path, process):
    deadline = time.monotonic() + 10
    while not os.path.exists(path):
        if time.monotonic() > deadline or process.poll() is not None:
            raise CheckFailed("no bus came up at %s" % path)
        time.sleep(0.02)


class StoppedBus:
    """A bus of the session's own whose daemon is stopped: it takes connections and never
    answers. The program finds it as its session bus, or, given `variable`, under that
    name."""

    def __init__(self, session, variable="DBUS_SESSION_BUS_ADDRESS"):
        path = os.path.join(session.work, "stopped-bus")
        self.address = "unix:path=" + path
        self.variable = variable
        self._daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + self.address],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        wait_for_socket(path, self._daemon)
        os.kill(self._daemon.pid, signal.SIGSTOP)

    def env(self, env):
        return dict(env, **{self.variable: self.address})

    def end(self):
        self._daemon.kill()
        self._daemon.wait()


class StoppedAccessibilityBus:
    """A session bus that answers, whose org.a11y.Bus (at-spi-bus-launcher, as a desktop
    runs it) names an accessibility bus whose daemon is stopped."""

    def __init__(self, session):
        folder = os.path.join(session.work, "a11y")
        runtime = os.path.join(folder, "runtime")
        os.makedirs(runtime, mode=0o700)
        socket_path = os.path.join(folder, "session-bus")
        self.address = "unix:path=" + socket_path
        self._session_bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + self.address],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        self._launcher = None
        self._daemon = None
        try:
            wait_for_socket(socket_path, self._session_bus)
            # No display: the launcher leaves the X server's root window alone.
            env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": folder,
                   "XDG_RUNTIME_DIR": runtime, "DBUS_SESSION_BUS_ADDRESS": self.address}
            self._launcher = subprocess.Popen(
                ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
            # Its answer comes once its bus daemon is up.
            reply = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                env=env, stdout=subprocess.PIPE, text=True, timeout=10, check=True).stdout
            if "unix:path=" + runtime not in reply:
                raise CheckFailed("the launcher named no bus of its own: %r" % reply)
            self._daemon = self._launched_daemon()
            os.kill(self._daemon, signal.SIGSTOP)
        except BaseException:
            self.end()
            raise

    def _launched_daemon(self):
        children = []
        for task in os.listdir("/proc/%d/task" % self._launcher.pid):
            with open("/proc/%d/task/%s/children" % (self._launcher.pid, task)) as listed:
                children += [int(pid) for pid in listed.read().split()]
        if len(children) != 1:
            raise CheckFailed("the launcher runs %d processes, not its bus alone" % len(children))
        return children[0]

    def env(self, env):
        return dict(env, DBUS_SESSION_BUS_ADDRESS=self.address)

    def end(self):
        # A stopped daemon ends by SIGKILL alone; its launcher and the session bus then end.
        if self._daemon is not None:
            os.kill(self._daemon, signal.SIGKILL)
        for process in (self._launcher, self._session_bus):
            if process is not None:
                process.kill()
                process.wait()


# name, the bus that never answers, and the line the program says of it.
BUS_ROWS = [
    ("a session bus that never answers", StoppedBus, SESSION_BUS_LINE),
    ("an accessibility bus that never answers", StoppedAccessibilityBus,
     ACCESSIBILITY_BUS_LINE),
    ("AT_SPI_BUS_ADDRESS naming a bus that never answers",
     lambda session: StoppedBus(session, "AT_SPI_BUS_ADDRESS"), ACCESSIBILITY_BUS_LINE),
]


def bus_that_never_answers(session, row):
    """The window within a few seconds and one line; no screen reader is asked for. A SIGTERM
    while start-up waits for the bus still saves, once the settings are read."""
    name, stopped_bus, expected = row
    bus = stopped_bus(session)
    session.program_env = bus.env(session.env)
    try:
        session.write_ini(EARLIER)
        started = time.monotonic()
        session.start()
        took = time.monotonic() - started
        session.check(took < 8, "%s: the window took %.1f s" % (name, took))
        lines = [line for line in log_text(session).splitlines() if " bus " in line]
        session.check(lines == [expected], "%s: one line says so: %r" % (name, lines))
        session.check(session.read_ini() == EARLIER + BANNER, "%s: the banner appended" % name)
        end_by_sigterm(session, name)
        session.check(session.read_ini() == EARLIER_SAVED, "%s: the settings saved" % name)

        session.write_ini(EARLIER)
        session.start_only()
        time.sleep(0.5)
        end_by_sigterm(session, "%s: SIGTERM while waiting for the bus" % name)
        session.check(session.read_ini() == EARLIER_SAVED,
                      "%s: SIGTERM while waiting for the bus: the settings saved: %r"
                      % (name, session.read_ini()))
    finally:
        session.program_env = session.env
        bus.end()


def save_over_the_size_limit(session):
    """A save larger than the limit fails like any failed write: a box, the old file kept."""
    session.write_ini(EARLIER)
    # Room for the banner, not for the thirteen lines.
    session.start(before_exec=limit_file_size(len(EARLIER + BANNER) + 40))
    session.check(session.read_ini() == EARLIER + BANNER, "under a small limit: the banner")
    quit_through_the_boxes(session)
    session.check(session.read_ini() == EARLIER + BANNER, "under a small limit: the file kept")
    left = os.listdir(os.path.dirname(session.ini_path))
    session.check(left == ["zorp.ini"], "under a small limit: nothing left beside it: %s" % left)


def quit_through_the_boxes(session):
    """Closes the window, answers Yes to "Really Quit?" and OK to the box that follows."""
    session.close_window()
    session.answer_box("Return")
    session.answer_box("Return")
    code = session.wait_for_exit()
    session.check(code == 0, "ended with status %d after the boxes" % code)


def x_server_killed(program):
    with ZorpSession(program, "x-server-killed") as session:
        session.env.update(SILENT)
        start_and_type_names(session)
        session.server.stop()
        code = session.wait_for_exit()
        session.check(code == 1, "the X server killed: status %d, not 1" % code)
        ini = session.read_ini()
        session.check(ini == TYPED, "the X server killed: zorp.ini:\n%r\nexpected\n%r"
                      % (ini, TYPED))


def compositor_killed(program):
    with ZorpSession(program, "compositor-killed") as session:
        session.env.update(SILENT)
        with open(os.path.join(session.work, "weston.log"), "ab") as weston_log:
            weston = WestonCompositor(session.env, os.path.join(session.work, "wayland"),
                                      weston_log)
            try:
                session.program_env = dict(weston.client_env(session.env),
                                           WAYLAND_DEBUG="client")
                session.xdotool("windowfocus", "--sync", str(weston.window))
                session.window = None
                session.write_ini(BEFORE)
                session.start_only()
                wait_for_title(session, MAIN_TITLE)
                # Weston fades the window in before it takes keys.
                time.sleep(1)
                type_new_names(session)
            finally:
                weston.stop()
        code = session.wait_for_exit()
        session.check(code == 1, "the compositor killed: status %d, not 1" % code)
        ini = session.read_ini()
        session.check(ini == TYPED, "the compositor killed: zorp.ini:\n%r\nexpected\n%r"
                      % (ini, TYPED))


class PlainUser:
    """Runs the program as a user who is not the super-user: as root a user id with no entry
    in the password database, else the user running the tests."""

    def __init__(self):
        self.dropped = os.geteuid() == 0
        if self.dropped:
            self.uid = next(uid for uid in range(54321, 60000) if not has_entry(uid))
        else:
            self.uid = os.geteuid()

    def options(self):
        return {"user": self.uid, "group": self.uid, "extra_groups": []} if self.dropped else {}

    def start(self, session, **options):
        """Starts the session's program as this user. The build may lie where only root may
        enter, so a dropped user runs a copy of the program in the session's folder."""
        if self.dropped:
            copy = os.path.join(self.folder(session, "program"), os.path.basename(session.program))
            shutil.copy2(session.program, copy)
            os.chown(copy, self.uid, self.uid)
            session.program = copy
        session.start(**options, **self.options())

    def folder(self, session, name):
        """A folder of the session's that this user owns."""
        os.chmod(session.work, 0o755)
        path = os.path.join(session.work, name)
        os.makedirs(path, mode=0o700)
        if self.dropped:
            os.chown(path, self.uid, self.uid)
        return path


def has_entry(uid):
    try:
        pwd.getpwuid(uid)
        return True
    except KeyError:
        return False


def without_home(program, user):
    """No HOME and no entry in the password database: no settings, and nothing written in the
    working folder."""
    if has_entry(user.uid):
        print("skipped: without a home: this user has a home in the password database and "
              "the tests cannot become another one")
        return
    with ZorpSession(program, "without-home") as session:
        work = user.folder(session, "started-here")
        env = dict(session.env, XDG_RUNTIME_DIR=user.folder(session, "plain-runtime"), **SILENT)
        for variable in ("HOME", "XDG_CONFIG_HOME"):
            env.pop(variable, None)
        session.program_env = env
        user.start(session, cwd=work)
        lines = [line for line in log_text(session).splitlines() if "no home folder" in line]
        session.check(len(lines) == 1 and lines[0].startswith("zorp: "),
                      "without a home: one line says so: %r" % lines)
        end_by_sigterm(session, "without a home")
        found = [os.path.join(folder, name) for folder, folders, files in os.walk(work)
                 for name in folders + files]
        session.check(found == [], "without a home: nothing in the working folder: %s" % found)


def read_only_file(program, user):
    """A zorp.ini its player may not write stays as it is, a line of their own included."""
    with ZorpSession(program, "read-only") as session:
        config = user.folder(session, "plain-config")
        ini = os.path.join(config, "zorp", "zorp.ini")
        os.makedirs(os.path.dirname(ini))
        own = BEFORE + b"; a line of the player's own\r\n"
        with open(ini, "wb") as file:
            file.write(own)
        os.chmod(ini, 0o444)
        if user.dropped:
            for path in (os.path.dirname(ini), ini):
                os.chown(path, user.uid, user.uid)
        session.program_env = dict(session.env, XDG_CONFIG_HOME=config,
                                   XDG_RUNTIME_DIR=user.folder(session, "plain-runtime"), **SILENT)
        user.start(session)
        type_new_names(session)
        quit_through_the_boxes(session)
        with open(ini, "rb") as file:
            kept = file.read()
        session.check(kept == own, "a read-only file: zorp.ini:\n%r\nexpected\n%r" % (kept, own))
        session.check(os.stat(ini).st_mode & 0o777 == 0o444, "a read-only file stays read-only")
        session.check(sorted(os.listdir(os.path.dirname(ini))) == ["zorp.ini"],
                      "a read-only file: nothing beside it")


def in_session(program, name, row):
    with ZorpSession(program, name) as session:
        session.env.update(SILENT)
        row(session)


def address_space_rows(program):
    # AddressSanitizer reserves terabytes of shadow memory at start, which no address-space
    # limit leaves room for: the sanitized build cannot start under one at all.
    if os.environ.get("ZORP_E2E_SANITIZED") == "1":
        print("skipped under AddressSanitizer: the address-space limits", file=sys.stderr)
        return []
    return [
        (row[0], lambda row=row: in_session(program, "memory-limit",
                                            lambda s: with_sound_server(s, row)))
        for row in MEMORY_ROWS
    ] + [
        ("ulimit -v 120000", lambda: in_session(program, "too-little-memory", too_little_memory)),
    ]


def scenario(arguments):
    program = arguments.program
    user = PlainUser()
    rows = [(row[0], lambda row=row: in_session(program, "hostile-start",
                                                lambda s: start_row(s, row)))
            for row in START_ROWS] + [
        ("an X display that never answers",
         lambda: in_session(program, "silent-display",
                            lambda s: display_that_never_answers(s, silent_x_display))),
    ] + [
        ("a Wayland display that never answers, QT_QPA_PLATFORM=%s" % platform,
         lambda platform=platform: in_session(
             program, "silent-wayland",
             lambda s: display_that_never_answers(s, silent_wayland_display(platform))))
        for platform in WAYLAND_PLATFORMS
    ] + [
        (row[0], lambda row=row: in_session(program, "stopped-bus",
                                            lambda s: bus_that_never_answers(s, row)))
        for row in BUS_ROWS
    ] + address_space_rows(program) + [
        ("a save over the file-size limit",
         lambda: in_session(program, "size-limit", save_over_the_size_limit)),
        ("the X server killed", lambda: x_server_killed(program)),
        ("the compositor killed", lambda: compositor_killed(program)),
        ("without a home", lambda: without_home(program, user)),
        ("a read-only file", lambda: read_only_file(program, user)),
    ]
    failures = 0
    for name, row in rows:
        try:
            row()
        except CheckFailed as failure:
            text = str(failure)
            print("FAILED: %s" % (text if text.startswith(name) else name + ": " + text),
                  file=sys.stderr)
            failures += 1
    if failures:
        raise CheckFailed("%d of %d rows failed" % (failures, len(rows)))


if __name__ == "__main__":
    run(scenario)
