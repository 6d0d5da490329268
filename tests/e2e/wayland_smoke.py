"""The game on Wayland: under Weston it starts with both windows, takes a move and asks
before it quits when its title bar's close button is clicked.

Weston places the windows and Qt draws the title bar itself. The program logs its side of
the Wayland protocol (WAYLAND_DEBUG), which tells the windows' titles and sizes; the rest is
read on screenshots of what Weston composed.
"""

import os
import re
import time

from weston_server import WestonCompositor
from zorp_player import (CLIENT_HEIGHT, CLIENT_WIDTH, MAIN_TITLE, BOX_TITLE, CheckFailed,
                         ZorpSession, cell_centre, expected_ini, near, run)

BLACK = (0, 0, 0)
SCREEN = (800, 600)
# The X screen reaches below Weston's window, so the pointer can leave it and come back.
X_SCREEN = (SCREEN[0], SCREEN[1] + 20)


def protocol_log(session):
    with open(os.path.join(session.work, "zorp.log"), encoding="utf-8", errors="replace") as log:
        return log.read()


def titles(session):
    """The titles the program gave its top-level windows, in order."""
    return re.findall(r'xdg_toplevel@\d+\.set_title\("(.*)"\)', protocol_log(session))


def wait_for_title(session, title, count=1, timeout=10):
    deadline = time.monotonic() + timeout
    while titles(session).count(title) < count:
        if not session.running():
            raise CheckFailed("the program ended (code %d) before a window \"%s\" came up"
                              % (session.process.returncode, title))
        if time.monotonic() > deadline:
            raise CheckFailed("no window \"%s\" within %d s; titles: %s"
                              % (title, timeout, titles(session)))
        time.sleep(0.05)


def black_area(shot):
    """The bounding box of the pure black pixels below Weston's panel: the client area."""
    image = shot.image
    xs = image.columns_where(0, 40, SCREEN[0], SCREEN[1] - 40, lambda p: p == BLACK)
    if not xs:
        return None
    rows = [y for y in range(40, SCREEN[1]) if near(image.pixel((xs[0] + xs[-1]) // 2, y),
                                                    BLACK, 0)]
    return xs[0], rows[0], xs[-1] - xs[0] + 1, rows[-1] - rows[0] + 1


def window_settled(shot):
    """The client area found, and its title bar light: Weston's fade-in at start is over."""
    area = black_area(shot)
    if area is None or area[2:] != (CLIENT_WIDTH, CLIENT_HEIGHT):
        return False
    left, top = area[:2]
    return sum(shot.image.pixel(left + 60, top - 35)) > 600


def find_main_window(session):
    """Places the session's origin on the client area, wherever Weston put the window."""
    session.origin = (0, 0)
    shot = session.expect("a black client area of %d px by %d px under a light title bar"
                          % (CLIENT_WIDTH, CLIENT_HEIGHT), window_settled)
    session.origin = black_area(shot)[:2]
    return session.screen()


def close_button(session, shot):
    """The centre of the dark cross at the right end of the title bar Qt draws."""
    left, top = session.origin
    right = left + CLIENT_WIDTH
    dark = [(x, y) for y in range(max(0, top - 60), top - 22) for x in range(right - 28, right)
            if sum(shot.image.pixel(x, y)) < 150]
    session.check(len(dark) >= 6, "a close button in the title bar above the menu bar", shot)
    return (round(sum(x for x, _ in dark) / len(dark)),
            round(sum(y for _, y in dark) / len(dark)))


# Qt's title bar on Wayland ends in three buttons 23 px apart (minimise, maximise, close), and
# cuts the title off 10 px before the minimise button's line. The focused window draws them
# and its title in black, the others in grey.
BUTTON_PITCH = 23
TITLE_CUT = 10
INK_GAP = 6


def dark(pixel):
    return sum(pixel) < 150


def ink_runs(columns):
    """The columns as (first, last) runs, split where more than INK_GAP columns are empty."""
    runs = []
    for x in columns:
        if runs and x - runs[-1][1] <= INK_GAP:
            runs[-1][1] = x
        else:
            runs.append([x, x])
    return runs


def focused_title_bar(session, shot):
    """The runs of dark writing in the focused window's title bar, found outside the main
    window's black inside as the band of dark rows whose last three runs are the buttons."""
    image = shot.image
    left, top = session.origin

    def writing(x, y):
        inside = left <= x < left + CLIENT_WIDTH and top <= y < top + CLIENT_HEIGHT
        return not inside and dark(image.pixel(x, y))

    rows = [y for y in range(SCREEN[1]) if any(writing(x, y) for x in range(SCREEN[0]))]
    for first, last in ink_runs(rows):
        columns = [x for x in range(SCREEN[0]) for y in range(first, last + 1) if writing(x, y)]
        runs = ink_runs(sorted(set(columns)))
        centres = [(a + b) / 2 for a, b in runs[-3:]]
        if len(runs) >= 4 and all(abs(b - a - BUTTON_PITCH) <= 2
                                  for a, b in zip(centres, centres[1:])):
            return runs
    return None


def check_box_title(session):
    """The focused question's title ends short of where Qt cuts a title off."""
    shot = session.settled()
    runs = focused_title_bar(session, shot)
    session.check(runs is not None, "a focused title bar with three buttons", shot)
    title_end, minimise_line = runs[-4][1], runs[-3][0]
    session.check(minimise_line - title_end > TITLE_CUT + 1,
                  "the title ends %d px before the minimise button, where Qt cuts it off"
                  % (minimise_line - title_end), shot)


def ask_to_close(session, button, boxes_before):
    session.xdotool("mousemove", str(button[0]), str(button[1]), "click", "1")
    wait_for_title(session, BOX_TITLE, boxes_before + 1)
    # Weston hands the keyboard to the new box; give it a moment to be mapped.
    time.sleep(0.3)


def scenario(arguments):
    with ZorpSession(arguments.program, "wayland", screen_size=X_SCREEN) as session:
        with open(os.path.join(session.work, "weston.log"), "ab") as weston_log:
            weston = WestonCompositor(session.env, os.path.join(session.work, "wayland"),
                                      weston_log, *SCREEN)
            try:
                play(session, weston)
            finally:
                # The program first: ended by its compositor, it would log a broken connection.
                session.end_program()
                weston.stop()


def play(session, weston):
    session.program_env = dict(weston.client_env(session.env), WAYLAND_DEBUG="client")
    # The keys go to Weston's window, which passes them on to the surface it has focused. Given
    # once; focusing Weston's window again would take the keyboard from that surface.
    session.xdotool("windowfocus", "--sync", str(weston.window))
    session.window = None
    session.start_only()

    wait_for_title(session, MAIN_TITLE)
    session.check(titles(session)[:2] == ["Form2", MAIN_TITLE],
                  "the splash, then the main window: %s" % titles(session))
    # The fixed size, asked for as the smallest and largest size of the main window.
    size = "%d, %d" % (CLIENT_WIDTH, 350)
    log = protocol_log(session)
    session.check(log.count("set_min_size(%s)" % size) >= 1 and
                  log.count("set_max_size(%s)" % size) >= 1,
                  "the main window asks for a fixed size of %s" % size)
    shot = find_main_window(session)
    session.check(shot.board(BLACK) == "000000000", "an empty window", shot)

    session.new_game("Ann", "Bob")
    session.expect("the board shown after the names",
                   lambda s: s.columns_shown(BLACK) == [1, 2, 3])
    session.drop(1)
    # Weston draws the pointer into the picture; it must not stand over a hole that is read.
    session.xdotool("mousemove", "5", str(SCREEN[1] - 5))
    shot = session.expect("yellow's piece at the bottom of column 1",
                          lambda s: s.board(BLACK) == "000000y00")

    button = close_button(session, shot)
    ask_to_close(session, button, 0)
    check_box_title(session)
    session.xdotool("key", "Escape")  # No: the game goes on
    shot = session.settled(0.5)
    session.check(session.running(), "the program goes on after No")
    session.check(shot.board(BLACK) == "000000y00", "the game is unchanged after No", shot)
    session.check(session.read_ini() == b"; Zorp! v1.0\r\n", "nothing is saved after No")

    ask_to_close(session, button, 1)
    session.xdotool("key", "Return")  # Yes: saved and ended
    code = session.wait_for_exit()
    session.check(code == 0, "the program ended with code %d" % code)
    ini = session.read_ini()
    expected = expected_ini(player1="Ann", player2="Bob")
    session.check(ini == expected, "zorp.ini:\n%r\nexpected\n%r" % (ini, expected))


if __name__ == "__main__":
    run(scenario)
