"""A game played by keys alone with Orca, Debian's screen reader, running under openbox from
before the game starts, as a blind player plays it: each key is pressed once Orca has spoken
what the last one did, and what Orca said is read from its speech output. Checked are the words
Orca speaks at each step, not whole sentences: who opens the game, every move and the side to
move, where-am-I on a column and a handle, the status bar, the board in flat review, a win and
its message box, the title list's size and current title, and a skin loaded by Return."""

import os
import time

from orca_reader import OrcaReader
from skin_browser import BACKGROUND as SKIN_BACKGROUND, make_skin
from zorp_player import ZorpSession, CheckFailed, near, run

# Orca's commands in its desktop layout; the Orca modifier is Insert.
WHERE_AM_I = ["KP_Enter"]
# The status bar is the second of two quick presses of Orca+KP_Enter; the first reads the title.
STATUS_BAR = ["Insert+KP_Enter", "Insert+KP_Enter"]
# Flat review: the current line, and the line above it.
REVIEW_LINE = ["KP_Up"]
REVIEW_LINE_ABOVE = ["KP_Home"]
LEAVE_REVIEW = ["KP_Subtract"]


class BlindPlayer:
    """Keys pressed one at a time, each followed by what Orca says to it."""

    def __init__(self, session, reader):
        self.session = session
        self.reader = reader

    def press(self, keys, *words, what, timeout=10):
        """Presses the keys one after another and waits until Orca has said all the words in
        one utterance (or in neighbouring ones); returns what it said."""
        self.reader.settle()
        start = self.reader.mark()
        self.session.xdotool("key", "--delay", "80", *keys)
        try:
            said = self.reader.wait_for_speech(*words, start=start, timeout=timeout)
        except AssertionError as failure:
            raise CheckFailed("%s: %s" % (what, failure))
        print("%s: %s" % (what, said), flush=True)
        return said

    def menu(self, access_key, *entries):
        """Opens a menu with Alt and its access key, then walks into it with Right or Down,
        each key pressed once Orca has named the entry the last one reached. The Alt key is
        held down until Orca has echoed it: the game has then had the Alt press, which would
        otherwise reach the opened menu late and close it again."""
        self.reader.settle()
        start = self.reader.mark()
        self.session.xdotool("keydown", "alt")
        self.reader.wait_for_speech("alt", start=start)
        self.session.xdotool("key", access_key)
        self.session.xdotool("keyup", "alt")
        first, *rest = entries
        self.reader.wait_for_speech(first[1], start=start)
        for key, entry in rest:
            self.press([key], entry, what="menu entry %s" % entry)

    def type_text(self, text):
        self.reader.settle()
        self.session.xdotool("type", "--delay", "60", text)

    def tab_to(self, name, limit=16):
        """Tab until Orca names the control, as a player listening for it would."""
        for _ in range(limit):
            self.reader.settle()
            start = self.reader.mark()
            self.session.xdotool("key", "Tab")
            # Orca echoes the key, then names the control the focus reached.
            deadline = time.monotonic() + 5
            while time.monotonic() < deadline:
                said, _ = self.reader.spoken(start)
                named = [s for s in said if s.strip().lower() != "tab"]
                if any(name.lower() in s.lower() for s in named):
                    return
                if named:
                    break
                time.sleep(0.05)
        raise CheckFailed("Tab never reached \"%s\"" % name)


def wait_for_window_speech(reader):
    reader.wait_for_speech("Zorp! v1.0", start=0, timeout=20)


def play(session, reader, skins):
    player = BlindPlayer(session, reader)
    session.start(cwd=skins)
    wait_for_window_speech(reader)

    # Game, New Game, 2 Players, Normal: the first name box.
    player.menu("g", ("g", "New Game"), ("Right", "2 Players"), ("Right", "Normal"))
    player.press(["Return"], "Player 1 name", what="Normal")
    player.type_text("Ann")
    player.press(["Return"], "Player 2 name", what="Return after Ann")
    player.type_text("Bob")
    # Yellow, player 2, opens the first game.
    player.press(["Return"], "Bob opens", what="Return after Bob")

    # A drop, and red's answer.
    player.tab_to("Column 2")
    player.press(["space"], "Yellow in column 2", "bottom row", "Red to move",
                 what="Space on column 2")
    player.tab_to("Column 1")
    player.press(["space"], "Red in column 1", "bottom row", "Yellow to move",
                 what="Space on column 1")
    # Yellow pushes the bottom row left: red's piece falls off at the left end.
    player.tab_to("Push bottom row left, inner handle")
    player.press(["space"], "pushed left", "red piece fell off", "Red to move",
                 what="Space on the bottom row's left push")

    # Where-am-I on a column: what it holds, top to bottom, and whose turn it is.
    player.tab_to("Column 1")
    player.press(WHERE_AM_I, "Column 1", "top to bottom", "empty, empty, yellow", "Red to move",
                 what="where-am-I on column 1")
    # And on a handle of the pushed row: where the row stands.
    player.tab_to("Push bottom row right, outer handle")
    player.press(WHERE_AM_I, "Push bottom row right", "pushed left", "yellow, empty, empty",
                 "Red to move",
                 what="where-am-I on the bottom row's outer handle")
    player.press(STATUS_BAR, "Ann vs. Bob", what="the status bar")
    # The board in flat review, Orca having started before the game: the cells are read
    # with the handles of their row.
    player.press(REVIEW_LINE, "Bottom row, column 1: yellow", "Bottom row, column 3: empty",
                 what="flat review, the bottom row")
    player.press(REVIEW_LINE_ABOVE, "Middle row, column 2: empty", what="flat review, above")
    player.press(LEAVE_REVIEW, "Leaving flat review", what="flat review left")

    # Red and yellow fill the left column for yellow's win.
    for column, words in [(2, ["Red in column 2", "bottom row", "Yellow to move"]),
                          (1, ["Yellow in column 1", "middle row", "Red to move"]),
                          (2, ["Red in column 2", "middle row", "Yellow to move"])]:
        player.tab_to("Column %d" % column)
        player.press(["space"], *words, what="Space on column %d" % column)
    player.tab_to("Column 1")
    player.press(["space"], "Yellow in column 1", "top row", "Bob wins", what="the win")
    # The question box comes up with the focus; Orca reads its title and its text.
    reader.wait_for_speech("Game Message:", "Victory for Bob", start=0)
    # Yes: the next game, which red, the loser, opens.
    player.press(["Return"], "Ann opens", what="Yes to playing again")
    # The next game starts with an empty status line.
    player.press(STATUS_BAR, "Status line", what="the status bar in the next game")
    load_skin_by_return(session, player)


def load_skin_by_return(session, player):
    """The skin browser by keys: Options, Load Skin, the skin's folder, its title, Return."""
    player.menu("o", ("o", "Background Color"), ("Down", "Font Color"), ("Down", "Load Skin"))
    player.press(["Return"], "Skin browser", what="Load Skin")
    player.tab_to("Folders")
    # The lists start at the folder the game was started in; its only subfolder is last.
    player.press(["End"], "wood", what="End in the folder list")
    player.press(["Return"], "wood", what="Return on the skin's folder")
    player.reader.settle()
    start = player.reader.mark()
    player.tab_to("Skins")
    # Coming into the titles, Orca says how many there are and the one the keys stand at.
    for words in (["1 row"], ["Wood Skin"]):
        try:
            said = player.reader.wait_for_speech(*words, start=start)
        except AssertionError as failure:
            raise CheckFailed("Tab into the titles: %s" % failure)
        print("Tab into the titles: %s" % said, flush=True)
    # Return on a title loads it as a double-click does.
    player.reader.settle()
    start = player.reader.mark()
    session.xdotool("key", "Return")
    session.check(shows_skin(session, within=10), "Return on the skin's title loaded no skin")
    # The browser has closed; Orca names where the focus went and the status line is read.
    player.reader.settle()
    said, _ = player.reader.spoken(start)
    session.check(any(s.strip().lower() != "return" for s in said),
                  "Orca said nothing of the loaded skin: %s" % said)
    print("Return on the skin's title: %s" % said, flush=True)
    player.press(STATUS_BAR, "Status line", what="the status bar with the skin")


def shows_skin(session, within):
    deadline = time.monotonic() + within
    while not near(session.screen().background(), SKIN_BACKGROUND, 0):
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)
    return True


def scenario(arguments):
    with ZorpSession(arguments.program, "orca-game", window_manager="openbox") as session:
        skins = os.path.join(session.work, "skins")
        make_skin(arguments.media, os.path.join(skins, "wood"))
        # Orca comes first, as on a blind player's desktop: the game's window and board
        # appear to a reader already running.
        reader = OrcaReader(os.path.join(session.work, "reader"), session.server.display)
        try:
            session.program_env = reader.program_env(session.env)
            play(session, reader, skins)
        finally:
            reader.stop()


if __name__ == "__main__":
    run(scenario)
