"""Tabbing into the skin browser's title list under Orca: the time from the Tab to Orca's
speech of the list, read from Orca's debug output (its own clock), for folders of the sizes
given. Orca, speech-dispatcher's dummy output, Xvfb and openbox are those of the end-to-end
tests. Prints one line per size: the median and every round, in milliseconds.

usage: skin_list_reader.py PROGRAM ROUNDS SIZE..."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from orca_reader import OrcaReader  # noqa: E402
from window_manager import Openbox  # noqa: E402
from xvfb_server import XvfbServer, die_with_parent, end_process  # noqa: E402

# Orca stamps its debug lines with the time of day, to the microsecond.
STAMP = re.compile(rb"(\d\d):(\d\d):(\d\d)\.(\d{6})")


def skin_bytes(i):
    title = b"Skin number %d" % i
    data = bytes([100 + len(title)]) + title
    for picture in (b"column1", b"column2", b"column3", b"handles"):
        data += bytes([100 + len(picture)]) + picture
    return data + b"\x10\x20\x30\xf0\xe0\xd0"


def make_folder(root, count):
    folder = os.path.join(root, "skins%d" % count)
    os.makedirs(folder)
    for i in range(count):
        with open(os.path.join(folder, "skin%d.zrp" % i), "wb") as out:
            out.write(skin_bytes(i))
    return folder


def seconds(stamp):
    h, m, s, us = (int(x) for x in stamp.groups())
    return h * 3600 + m * 60 + s + us / 1e6


def debug_clock(reader, start, word):
    """Orca's own time from taking the Tab's press to its speech of the word; None if it did
    not say it."""
    with open(reader.debug_path, "rb") as debug:
        debug.seek(start)
        text = debug.read()
    tab_at = spoke_at = None
    pressed = False
    for line in text.split(b"\n"):
        if b"PROCESS ATSPI_KEY_PRESSED_EVENT: 'Tab'" in line and tab_at is None:
            pressed = True
            continue
        stamp = STAMP.search(line)
        if pressed and tab_at is None and stamp:
            tab_at = seconds(stamp)
        if tab_at is not None and stamp and b"SPEECH OUTPUT" in line and word.encode() in line:
            spoke_at = seconds(stamp)
            break
    if tab_at is None or spoke_at is None:
        return None
    return (spoke_at - tab_at) * 1000


def tab_into_list(env, reader, size):
    """One round: Tab from the folder list into the titles, the times until Orca has said how
    many there are and the current title (the first), then Shift+Tab back."""
    reader.settle()
    start = reader.mark()
    began = time.monotonic()
    subprocess.run(["xdotool", "key", "Tab"], env=env, check=True)
    reader.wait_for_speech(str(size), start=start, timeout=120)
    wall = (time.monotonic() - began) * 1000
    reader.settle(timeout=120)
    clock = debug_clock(reader, start, str(size))
    # The keys come in at the first entry, skin0.zrp.
    title = debug_clock(reader, start, "Skin number 0")
    subprocess.run(["xdotool", "key", "shift+Tab"], env=env, check=True)
    reader.wait_for_speech("Folders", start=reader.mark(), timeout=120)
    return clock if clock is not None else wall, title, wall


def measure(program, size, rounds, work):
    folder = make_folder(work, size)
    server = XvfbServer(640, 480)
    log = open(os.path.join(work, "session.log"), "ab")
    env = dict(os.environ, DISPLAY=server.display, QT_QPA_PLATFORM="xcb",
               XDG_RUNTIME_DIR=tempfile.mkdtemp(dir=work), XDG_CACHE_HOME=work)
    manager = Openbox(env, log)
    reader = OrcaReader(os.path.join(work, "reader%d" % size), server.display)
    process = None
    try:
        process = subprocess.Popen([program, folder], env=reader.program_env(env),
                                   stdout=subprocess.PIPE, stderr=log,
                                   preexec_fn=die_with_parent)
        if process.stdout.readline().strip() != b"ready":
            raise RuntimeError("the browser did not list the titles")
        # The keys into the folder list as a reader hears it: back to the drives and on.
        reader.wait_for_speech("Title list", start=0, timeout=60)
        reader.settle()
        start = reader.mark()
        subprocess.run(["xdotool", "key", "--delay", "300", "shift+Tab",
                        "Tab"], env=env, check=True)
        reader.wait_for_speech("Folders", start=start, timeout=60)
        times = []
        for _ in range(rounds):
            clock, title, wall = tab_into_list(env, reader, size)
            times.append(clock)
            print("  %d titles: size said at %.0f ms, current title %s (wall %.0f ms)" % (
                size, clock, "not said" if title is None else "at %.0f ms" % title, wall),
                flush=True)
        return times
    finally:
        if process:
            end_process(process)
        reader.stop()
        manager.stop()
        server.stop()
        log.close()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    program, rounds, sizes = sys.argv[1], int(sys.argv[2]), [int(s) for s in sys.argv[3:]]
    if not shutil.which("orca"):
        print("skin_list_reader: Orca is not installed; skipped")
        return
    work = tempfile.mkdtemp(prefix="zorp-bench-reader-")
    try:
        for size in sizes:
            times = measure(program, size, rounds, work)
            ordered = sorted(times)
            print("BM_TabIntoTitles/skins:%d  median %.0f ms  rounds %s" % (
                size, ordered[len(ordered) // 2], " ".join("%.0f" % t for t in times)),
                flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
