"""The title openbox writes in a window's title bar, read from screenshots.

A title too long for its bar is shortened in the middle ("Gam… sage:"), so a title reads whole
exactly when openbox writes it as it does in a window with room to spare. Such a window,
an xmessage with the same title, gives the letters to compare with: same writer, same font.
"""

import os
import subprocess
import time

from screen_image import ScreenImage
from xvfb_server import die_with_parent, end_process
from zorp_player import CheckFailed, Screen

# Openbox's default theme writes the focused window's title in white on a light blue bar whose
# red stays far below this; the letters' bright cores are the pixels above it in all three.
LETTER_LEVEL = 210
ROOMY_FRAME = "500x80+10+10"


def letters(image, place):
    """The bright pixels in the place, counted from the top-left corner of the first of them."""
    left, top, width, height = place
    found = [(x, y) for y in range(top, top + height) for x in range(left, left + width)
             if min(image.pixel(x, y)) >= LETTER_LEVEL]
    if not found:
        return frozenset()
    first_x = min(x for x, _ in found)
    first_y = min(y for _, y in found)
    return frozenset((x - first_x, y - first_y) for x, y in found)


def span(written):
    return max(x for x, _ in written) + 1 if written else 0


def focused(session, window):
    active = subprocess.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], env=session.env,
                            stdout=subprocess.PIPE, text=True, timeout=30).stdout
    return active.strip().endswith(hex(window))


def written_title(session, window, timeout=10):
    """The title's letters once the focused window's title bar shows the same twice running."""
    _, top, _, _ = session.window_geometry(window)
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        if focused(session, window):
            place = session.window_manager.title_label(window, top)
            shot = ScreenImage.capture(session.env)
            seen = letters(shot, place)
            if seen and seen == last:
                return seen, shot
            last = seen
        time.sleep(0.1)
    raise CheckFailed("the title bar of window %d did not settle focused" % window)


def roomy_title(session, title):
    """The title's letters as openbox writes them in a window far wider than they are."""
    errors_path = os.path.join(session.work, "xmessage.log")
    with open(errors_path, "wb") as errors:
        roomy = subprocess.Popen(["xmessage", "-title", title, "-geometry", ROOMY_FRAME, " "],
                                 env=session.env, stdout=subprocess.DEVNULL, stderr=errors,
                                 preexec_fn=die_with_parent)
    try:
        try:
            window = session.find_window(title, timeout=20)
        except CheckFailed as failure:
            state = ("still running" if roomy.poll() is None
                     else "ended with code %d" % roomy.returncode)
            with open(errors_path, "rb") as errors:
                said = errors.read().decode(errors="replace").strip()
            raise CheckFailed("%s (the reference xmessage: %s; it said: %r)"
                              % (failure, state, said))
        session.xdotool("windowactivate", "--sync", str(window))
        written, _ = written_title(session, window)
    finally:
        end_process(roomy)
    # Gone before a window of the same title is looked for.
    deadline = time.monotonic() + 10
    while session.visible_windows(title) and time.monotonic() < deadline:
        time.sleep(0.05)
    return written


def check_title_whole(session, window, whole):
    """Checks that the window's title bar shows the letters of the whole title."""
    seen, shot = written_title(session, window)
    session.check(seen == whole,
                  "the title bar writes %d px of the title where the whole title takes %d px"
                  % (span(seen), span(whole)), Screen(shot, (0, 0)))
