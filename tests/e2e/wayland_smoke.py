"""The game on Wayland: under Weston it starts with both windows, takes a move and asks
before it quits when its title bar's close box is clicked.

Weston places the windows and the game draws their frames: a title bar with a close box
alone, where clicks and double clicks neither minimise nor maximise. The program logs its side of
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


# The frame the game draws on Wayland: a 2 px border and a title bar, navy in the focused
# window, with the window's icon, its title in white and raised grey buttons, of which the
# close box alone belongs there. Qt's own title bar put minimise and maximise 23 and 46 px to
# the left of the close button.
BORDER = 2
ACTIVE_BAR = (0, 0, 128)
BUTTON_FACE = (192, 192, 192)
WHITE = (255, 255, 255)
QT_BUTTON_PITCH = 23


def focused_title_bar(shot):
    """The focused window's title bar as (left, top, width, height): found by its top rows,
    at least 100 pixels of the focused bar's navy, and as high as its left edge stays navy."""
    image = shot.image
    for y in range(SCREEN[1]):
        xs = image.columns_where(0, y, SCREEN[0], 1, lambda p: p == ACTIVE_BAR)
        if len(xs) < 100:
            continue
        height = 0
        while y + height < SCREEN[1] and image.pixel(xs[0], y + height) == ACTIVE_BAR:
            height += 1
        if height >= 14:
            return xs[0], y, xs[-1] - xs[0] + 1, height
    return None


def bar_buttons(shot, bar):
    """The buttons in the title bar, left to right, each as the (first, last) columns of its
    grey face; each has black ink, a cross or an edge, among them."""
    left, top, width, height = bar
    columns = shot.image.columns_where(left, top, width, height, lambda p: p == BUTTON_FACE)
    runs = []
    for x in columns:
        if runs and x - runs[-1][1] <= 2:
            runs[-1][1] = x
        else:
            runs.append([x, x])
    return [tuple(run) for run in runs if run[1] - run[0] >= 8]


def window_settled(shot):
    """The client area found under a title bar of the focused colour: Weston's fade-in at
    start is over."""
    area = black_area(shot)
    if area is None or area[2:] != (CLIENT_WIDTH, CLIENT_HEIGHT):
        return False
    bar = focused_title_bar(shot)
    return bar is not None and bar[1] < area[1] and abs(bar[0] - area[0]) <= BORDER


def find_main_window(session):
    """Places the session's origin on the client area, wherever Weston put the window."""
    session.origin = (0, 0)
    shot = session.expect("a black client area of %d px by %d px under a focused title bar"
                          % (CLIENT_WIDTH, CLIENT_HEIGHT), window_settled)
    session.origin = black_area(shot)[:2]
    return session.screen()


def close_box(session, shot, what):
    """The centre of the title bar's one button, a close box with a black cross at its right
    end; fails when the bar holds any other button."""
    bar = focused_title_bar(shot)
    session.check(bar is not None, "a focused title bar on %s" % what, shot)
    left, top, width, height = bar
    buttons = bar_buttons(shot, bar)
    session.check(len(buttons) == 1, "one button in the title bar of %s, not %d"
                  % (what, len(buttons)), shot)
    first, last = buttons[0]
    session.check(left + width - 1 - last <= 4, "the button at the right end of %s's bar"
                  % what, shot)
    centre = ((first + last) // 2, top + height // 2)
    cross = [(x, y) for x in range(centre[0] - 3, centre[0] + 4)
             for y in range(centre[1] - 3, centre[1] + 4) if shot.image.pixel(x, y) == BLACK]
    session.check(len(cross) >= 6, "a black cross on the close box of %s" % what, shot)
    return centre


def check_title_written(session, shot, what):
    """The focused title bar holds white writing between the icon and the close box."""
    left, top, width, height = focused_title_bar(shot)
    ink = shot.image.columns_where(left + 20, top, width - 40, height, lambda p: p == WHITE)
    session.check(len(ink) >= 20, "the title written in the bar of %s" % what, shot)


def check_fixed_size(session, shot):
    """The main window asks for one size as its smallest and largest, and that is the size
    of its frame on the screen: the border, title bar, menu bar and client area."""
    log = protocol_log(session)
    sizes = re.findall(r"set_min_size\((\d+), (\d+)\)", log)
    largest = re.findall(r"set_max_size\((\d+), (\d+)\)", log)
    bar = focused_title_bar(shot)
    left, top = session.origin
    outer = (CLIENT_WIDTH + 2 * BORDER, top + CLIENT_HEIGHT + BORDER - (bar[1] - BORDER))
    size = "%d, %d" % outer
    session.check(("%d" % outer[0], "%d" % outer[1]) in sizes and
                  ("%d" % outer[0], "%d" % outer[1]) in largest,
                  "the main window asks for a fixed size of %s; asked: %s, %s"
                  % (size, sizes, largest), shot)


def check_nothing_to_resize(session, close):
    """Clicks where Qt's minimise and maximise buttons stood, and a double click on the bar,
    leave the window where it was, as large as it was and focused. Both pictures are taken
    with the pointer in the same corner, once the screen has settled."""
    session.xdotool("mousemove", "5", str(SCREEN[1] - 5))
    before = session.settled(0.5)
    for steps in (1, 2):
        session.xdotool("mousemove", str(close[0] - steps * QT_BUTTON_PITCH), str(close[1]),
                        "click", "1")
        time.sleep(0.2)
    session.xdotool("mousemove", str(close[0] - 200), str(close[1]), "click", "--repeat", "2",
                    "--delay", "80", "1")
    session.xdotool("mousemove", "5", str(SCREEN[1] - 5))
    shot = session.settled(0.5)
    session.check(black_area(shot) == black_area(before) and
                  focused_title_bar(shot) == focused_title_bar(before),
                  "the window unmoved, unchanged and focused after clicks on its title bar", shot)
    log = protocol_log(session)
    for request in ("set_minimized", "set_maximized", "set_fullscreen"):
        session.check(request not in log, "no %s asked of the compositor" % request, shot)


def ask_to_close(session, button, boxes_before):
    session.xdotool("mousemove", str(button[0]), str(button[1]), "click", "1")
    wait_for_question(session, boxes_before)


def ask_to_close_from_system_menu(session, shot, boxes_before):
    """Close, the one entry of the menu that the icon at the bar's left end opens."""
    left, top, _, height = focused_title_bar(shot)
    session.xdotool("mousemove", str(left + 10), str(top + height // 2), "click", "1")
    time.sleep(0.5)
    session.xdotool("mousemove", str(left + 30), str(top + height + 12), "click", "1")
    wait_for_question(session, boxes_before)


def wait_for_question(session, boxes_before):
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
    shot = find_main_window(session)
    session.check(shot.board(BLACK) == "000000000", "an empty window", shot)
    check_fixed_size(session, shot)
    check_title_written(session, shot, "the main window")
    check_nothing_to_resize(session, close_box(session, shot, "the main window"))

    session.new_game("Ann", "Bob")
    session.expect("the board shown after the names",
                   lambda s: s.columns_shown(BLACK) == [1, 2, 3])
    session.drop(1)
    # Weston draws the pointer into the picture; it must not stand over a hole that is read.
    session.xdotool("mousemove", "5", str(SCREEN[1] - 5))
    shot = session.expect("yellow's piece at the bottom of column 1",
                          lambda s: s.board(BLACK) == "000000y00")

    button = close_box(session, shot, "the main window")
    ask_to_close(session, button, 0)
    shot = session.settled()
    close_box(session, shot, "the question")
    check_title_written(session, shot, "the question")
    session.xdotool("key", "Escape")  # No: the game goes on
    shot = session.settled(0.5)
    session.check(session.running(), "the program goes on after No")
    session.check(shot.board(BLACK) == "000000y00", "the game is unchanged after No", shot)
    session.check(session.read_ini() == b"; Zorp! v1.0\r\n", "nothing is saved after No")

    ask_to_close_from_system_menu(session, shot, 1)
    session.xdotool("key", "Return")  # Yes: saved and ended
    code = session.wait_for_exit()
    session.check(code == 0, "the program ended with code %d" % code)
    ini = session.read_ini()
    expected = expected_ini(player1="Ann", player2="Bob")
    session.check(ini == expected, "zorp.ini:\n%r\nexpected\n%r" % (ini, expected))


if __name__ == "__main__":
    run(scenario)
