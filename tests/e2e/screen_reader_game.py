"""A game played through the accessibility bus alone, as a screen reader plays it: the press
action on the board's targets, on the message box's buttons and on "Exit", refused on the board
under a box, the board read from the cells' names and the side to move from the board's
description, checked against the screen."""

import os
import time
import warnings

from accessibility_bus import AccessibilityBus
from zorp_player import ZorpSession, CheckFailed, run

BLACK = (0, 0, 0)
ROWS = ("Top row", "Middle row", "Bottom row")
WHAT = {"0": "empty", "r": "red", "y": "yellow"}

# Yellow moves first. Each move: the target's name, the board after it, who is to move then.
MOVES = [
    ("Column 2", "0000000y0", "Red"),
    ("Column 2", "0000r00y0", "Yellow"),
    ("Column 2", "0y00r00y0", "Red"),
    # The column is full: refused, and red stays to move.
    ("Column 2", "0y00r00y0", "Red"),
    # Red pushes the middle row right: its piece falls into cell 9, yellow's from cell 2 to 5.
    ("Push middle row right, inner handle", "0000y00yr", "Yellow"),
]
# Yellow fills the middle column; after Yes red opens the next game on an empty board.
WIN = "Column 2"
NEXT_GAME = [("Column 1", "000000r00", "Yellow"), ("Push bottom row right, inner handle", "0000000r0", "Red")]
SOUND_HOLDERS = ["Start-up sound", "Drop sound", "Slide sound", "Falling piece sound"]


def cell_names(board):
    return ["%s, column %d: %s" % (ROWS[k // 3], k % 3 + 1, WHAT[board[k]]) for k in range(9)]


class Reader:
    """The screen reader's side: the program's accessible objects, found by name and role."""

    def __init__(self, session, atspi, glib):
        self.session = session
        self.Atspi = atspi
        self.GLib = glib
        self.renamed = []
        self._listener = atspi.EventListener.new(
            lambda event: self.renamed.append(event.source.get_name()))
        self._listener.register("object:property-change:accessible-name")

    def pump(self):
        context = self.GLib.MainContext.default()
        while context.iteration(False):
            pass

    def application(self, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            desktop = self.Atspi.get_desktop(0)
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                if app is not None and app.get_process_id() == self.session.process.pid:
                    return app
            time.sleep(0.1)
        raise CheckFailed("the program did not come up on the accessibility bus")

    def all(self, root):
        found, stack = [], [root]
        while stack:
            node = stack.pop()
            found.append(node)
            for i in range(node.get_child_count()):
                child = node.get_child_at_index(i)
                if child is not None:
                    stack.append(child)
        return found

    def find(self, root, name, role=None, shown=True, timeout=5):
        """The object of that name and role; of a handle's two of the same name, the shown one."""
        deadline = time.monotonic() + timeout
        while True:
            for node in self.all(root):
                if (node.get_name() == name and (role is None or node.get_role_name() == role)
                        and (not shown or "showing" in self.states(node))):
                    return node
            if time.monotonic() > deadline:
                raise CheckFailed("no accessible %s named \"%s\"" % (role or "object", name))
            time.sleep(0.1)

    def press(self, node):
        """The press action, timed: the reader must have its answer at once."""
        with warnings.catch_warnings():
            # Its successor is not in the library of Debian 12 yet.
            warnings.simplefilter("ignore", DeprecationWarning)
            first = node.get_action_name(0) if node.get_n_actions() > 0 else None
        self.session.check(first == "Press",
                           "\"%s\" offers the press action first" % node.get_name())
        started = time.monotonic()
        node.do_action(0)
        took = time.monotonic() - started
        self.session.check(took < 1.0, "the press on \"%s\" was answered in %.2f s"
                           % (node.get_name(), took))

    def refused(self, node):
        """The press under a box: nothing offered, and DoAction answers that it was not done."""
        self.session.check(node.get_n_actions() == 0,
                           "\"%s\" offers no action under a box" % node.get_name())
        try:
            done = node.do_action(0)
        except self.GLib.Error:
            done = False
        self.session.check(not done, "the press on \"%s\" under a box was refused"
                           % node.get_name())

    def states(self, node):
        states = node.get_state_set()
        return {name for name, state in (("focusable", self.Atspi.StateType.FOCUSABLE),
                                         ("focused", self.Atspi.StateType.FOCUSED),
                                         ("enabled", self.Atspi.StateType.ENABLED),
                                         ("showing", self.Atspi.StateType.SHOWING))
                if states.contains(state)}


def expect_read(reader, what, test, timeout=5):
    deadline = time.monotonic() + timeout
    while True:
        reader.pump()
        if test():
            return
        if time.monotonic() > deadline:
            raise CheckFailed("read through the accessibility bus: %s" % what)
        time.sleep(0.05)


def scenario(arguments):
    with ZorpSession(arguments.program, "screen-reader") as session:
        bus = AccessibilityBus(session.work)
        try:
            os.environ["DBUS_SESSION_BUS_ADDRESS"] = bus.address
            os.environ.pop("DISPLAY", None)
            import gi
            gi.require_version("Atspi", "2.0")
            from gi.repository import Atspi, GLib
            session.program_env = bus.program_env(session.env)
            play(session, Reader(session, Atspi, GLib))
        finally:
            bus.stop()


def play(session, reader):
    session.start()
    window = reader.find(reader.application(), "Zorp! v1.0", "frame")
    names = {node.get_name() for node in reader.all(window)}
    session.check(all(n in names for n in SOUND_HOLDERS), "the sound holders are named after "
                  "what they play: %s" % sorted(n for n in names if "sound" in n))
    hidden = reader.find(window, "Column 1", "push button", shown=False)
    session.check(reader.states(hidden) == {"enabled"},
                  "before a game a column target is hidden and takes no focus: %s"
                  % reader.states(hidden))
    # The names are typed as ever; from here on the game is played through the bus alone.
    session.new_game("Ann", "Bob")
    board = reader.find(window, "Board")

    def target(name):
        node = reader.find(window, name, "push button")
        session.check(reader.states(node) >= {"focusable", "enabled", "showing"},
                      "\"%s\" is focusable, enabled and showing: %s" % (name, reader.states(node)))
        return node

    def cells():
        return sorted(n.get_name() for n in reader.all(board)
                      if n.get_role_name() == "label" and n.get_name().endswith(
                          (": empty", ": red", ": yellow")))

    def read_board(expected, to_move, what):
        expect_read(reader, "%s: cells %s, %s to move" % (what, expected, to_move),
                    lambda: cells() == sorted(cell_names(expected))
                    and board.get_description() == "%s to move" % to_move)
        session.expect("%s: the screen shows %s" % (what, expected),
                       lambda s: s.board(BLACK) == expected)

    read_board("000000000", "Yellow", "the new game")
    # A reader may move the focus itself; the target then says so, and no other does.
    column3 = target("Column 3")
    session.check(column3.grab_focus(), "Column 3 takes the focus")
    expect_read(reader, "Column 3 alone reports the focus",
                lambda: "focused" in reader.states(column3)
                and "focused" not in reader.states(target("Column 1")))
    before = "000000000"
    for name, expected, to_move in MOVES:
        reader.renamed.clear()
        reader.press(target(name))
        read_board(expected, to_move, "after \"%s\"" % name)
        changed = set(cell_names(expected)) - set(cell_names(before))
        expect_read(reader, "a name change announced for each cell that changed: %s" % changed,
                    lambda: changed <= set(reader.renamed))
        before = expected

    # The press that ends the game is answered before the question opens.
    reader.press(target(WIN))
    box = reader.find(reader.application(), "Game Message:", timeout=10)
    expect_read(reader, "the middle column in the cells under the question",
                lambda: cells() == sorted(cell_names("0y00y00yr")))
    # No one sees the board under the box: a press there plays nothing.
    reader.refused(target("Column 3"))
    time.sleep(0.3)
    expect_read(reader, "no piece dropped under the question",
                lambda: cells() == sorted(cell_names("0y00y00yr")))
    reader.press(reader.find(box, "Yes", "push button"))
    read_board("000000000", "Red", "Yes to another game")
    for name, expected, to_move in NEXT_GAME:
        reader.press(target(name))
        read_board(expected, to_move, "after \"%s\"" % name)

    # Exit through the bus: the reader has its answer before "Really Quit?" opens; under the
    # question a press on the board is refused. Then Yes.
    reader.press(reader.find(window, "Exit", "menu item", shown=False))
    box = reader.find(reader.application(), "Game Message:", timeout=10)
    reader.refused(target("Column 3"))
    reader.press(reader.find(box, "Yes", "push button"))
    code = session.wait_for_exit()
    session.check(code == 0, "the program ended with code %d" % code)


if __name__ == "__main__":
    run(scenario)
