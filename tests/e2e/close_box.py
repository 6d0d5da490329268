"""The window's close request: No keeps the game going, Yes saves the settings and ends.

Under a window manager also: the question's title reads whole in its title bar, and the
window's frame offers no way to make it larger."""

import subprocess

from title_bar import check_title_whole, roomy_title
from zorp_player import BANNER, BOX_TITLE, MAIN_TITLE, ZorpSession, expected_ini, run

BLACK = (0, 0, 0)
# _MOTIF_WM_HINTS: which functions and decorations the window asks its frame for.
MOTIF_FUNCTIONS, MOTIF_DECORATIONS = 1, 2
FUNCTION_MINIMIZE, FUNCTION_MAXIMIZE, FUNCTION_CLOSE = 8, 16, 32
DECORATION_MINIMIZE, DECORATION_MAXIMIZE = 32, 64


def close_request(session, whole_title=None):
    session.close_window()
    box = session.find_window(BOX_TITLE)
    if whole_title is not None:
        check_title_whole(session, box, whole_title)
        check_fixed_frame(session, box)


def motif_hints(session, window):
    found = subprocess.run(["xprop", "-id", str(window), "_MOTIF_WM_HINTS"], env=session.env,
                           check=True, stdout=subprocess.PIPE, text=True, timeout=30).stdout
    session.check("=" in found, "the window asks for its frame: " + found)
    return [int(v, 0) for v in found.split("=", 1)[1].split(",")]


def check_fixed_frame(session, window):
    """The window asks for a close box alone, and openbox lets nobody resize or maximise it.
    Openbox keeps its own minimise button whatever a window asks (its Motif hints reading
    leaves minimise and maximise alone), and then draws the maximise button too, disabled."""
    flags, functions, decorations = motif_hints(session, window)[:3]
    session.check(flags & MOTIF_FUNCTIONS and functions & FUNCTION_CLOSE and
                  not functions & (FUNCTION_MINIMIZE | FUNCTION_MAXIMIZE),
                  "the window asks for closing, neither minimising nor maximising: %#x" % functions)
    session.check(flags & MOTIF_DECORATIONS and
                  not decorations & (DECORATION_MINIMIZE | DECORATION_MAXIMIZE),
                  "the window asks for no minimise or maximise button: %#x" % decorations)
    actions = session.window_manager.allowed_actions(window)
    session.check("_NET_WM_ACTION_CLOSE" in actions, "openbox offers closing: %s" % actions)
    for refused in ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                    "_NET_WM_ACTION_RESIZE"):
        session.check(refused not in actions, "openbox offers %s: %s" % (refused, actions))
    # The title bar's buttons: minimise, maximise, close. The middle one changes nothing.
    before = session.window_geometry(window)
    buttons = session.window_manager.title_buttons(window, before[1])
    session.check(len(buttons) == 3, "three buttons right of the title: %s" % buttons)
    session.xdotool("mousemove", str(buttons[1][0]), str(buttons[1][1]), "click", "1")
    session.settled()
    after = session.window_geometry(window)
    session.check(after == before,
                  "the maximise button left the window as it was: %s, not %s" % (after, before))


def scenario(arguments):
    with ZorpSession(arguments.program, "close-box",
                     window_manager=arguments.window_manager) as session:
        whole_title = roomy_title(session, BOX_TITLE) if session.window_manager else None
        session.start()
        if session.window_manager:
            check_fixed_frame(session, session.window)
        session.new_game("Ann", "Bob")
        session.drop(2)
        session.expect("yellow's first piece", lambda s: s.board(BLACK) == "0000000y0")

        close_request(session, whole_title)
        session.answer_box("Escape")
        shot = session.settled()
        session.check(session.running() and session.window in session.visible_windows(MAIN_TITLE),
                      "the window stays open after No")
        session.check(shot.board(BLACK) == "0000000y0", "the game is unchanged", shot)
        session.check(session.read_ini() == BANNER, "nothing is saved after No")
        session.drop(1)
        session.expect("red's move after No", lambda s: s.board(BLACK) == "000000ry0")

        close_request(session)
        session.answer_box("Return")
        code = session.wait_for_exit()
        session.check(code == 0, "the program ended with code %d" % code)
        expected = expected_ini(player1="Ann", player2="Bob")
        ini = session.read_ini()
        session.check(ini == expected, "zorp.ini:\n%r\nexpected\n%r" % (ini, expected))


if __name__ == "__main__":
    run(scenario)
