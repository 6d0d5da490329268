"""A whole game by keys alone on the board: Tab to a target, then Space or Return, checked move
by move on the screen, with slides, a refused drop and a finished game; the frame shows which
target has the focus, and only once the keyboard has been used on the board."""

from board_targets import Rows, frames_seen
from zorp_player import ZorpSession, run

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)

# Yellow moves first. Each move: the target, the key, the board after it, and the target that
# has the focus afterwards.
MOVES = [
    ("Row1", "space", "000000y00", "Row1"),
    # Red shifts the empty top row right; its handle goes, the focus stays on the left side,
    # on the middle row's handle.
    ("Slider(1)", "Return", "000000y00", "Slider(2)"),
    ("Row1", "space", "000y00y00", "Row1"),
    ("Row1", "Return", "r00y00y00", "Row1"),
    # Column 1 is full: yellow's drop is refused, silently, and yellow stays to move.
    ("Row1", "space", "r00y00y00", "Row1"),
    # Yellow pushes the bottom row right: red and yellow fall down the left column.
    ("Slider(3)", "space", "000r00yy0", "Slider(2)"),
    ("Row2", "Return", "000rr0yy0", "Row2"),
]
# Yellow completes the bottom row; after Yes the board is reset and red opens the next game.
WIN = ("Row3", "space", "000rr0yyy")
NEXT_GAME = [("Slider(4)", "Return", "000000000", "Slider(5)"),
             ("Row2", "space", "0000000y0", "Row2")]


class KeyPlayer:
    def __init__(self, session):
        self.session = session
        self.rows = Rows()
        # Confirming the names left the keys on the first target, with no frame until a key
        # is used on the board.
        self.focus = self.rows.keyboard_order()[0]
        self.framed = False

    def tab_to(self, target):
        """Tab (or Shift+Tab, if shorter) from the focused target to the given one."""
        order = self.rows.keyboard_order()
        at, to = order.index(self.focus), order.index(target)
        forward = (to - at) % len(order)
        backward = (at - to) % len(order)
        if forward <= backward:
            keys = ["Tab"] * forward
        else:
            keys = ["shift+Tab"] * backward
        if keys:
            self.session.keys(*keys)
            self.framed = True
        self.focus = target
        if self.framed:
            self.expect_frame(target, "after Tab to %s" % target)

    def expect_frame(self, target, what):
        self.session.expect("%s: the focus frame on %s alone" % (what, target),
                            lambda s: frames_seen(s, WHITE) == [target])

    def move(self, target, key, board, focus_after):
        self.tab_to(target)
        self.session.keys(key)
        self.framed = True
        if target.startswith("Slider") and board is not None:
            self.rows.slide(int(target[len("Slider("):-1]))
        handles = self.rows.handles_shown()
        self.session.expect("%s on %s: board %s, handles %s" % (key, target, board, handles),
                            lambda s: s.board(BLACK) == board and s.handles_shown(BLACK) == handles)
        self.focus = focus_after
        self.expect_frame(focus_after, "after %s on %s" % (key, target))


def scenario(arguments):
    with ZorpSession(arguments.program, "keyboard-game",
                     window_manager=arguments.window_manager) as session:
        session.start()
        session.new_game("Ann", "Bob")
        session.expect("the board with centred rows and no focus frame",
                       lambda s: s.columns_shown(BLACK) == [1, 2, 3]
                       and s.handles_shown(BLACK) == [1, 2, 3, 4, 5, 6]
                       and frames_seen(s, WHITE) == [])
        player = KeyPlayer(session)
        for target, key, board, focus_after in MOVES:
            player.move(target, key, board, focus_after)

        target, key, board = WIN
        player.tab_to(target)
        session.keys(key)
        cells = [c for c in session.box_cover() if c > 3]
        session.expect("yellow's bottom row under the result message",
                       lambda s: s.board_shows(BLACK, "000" + board[3:], cells))
        session.answer_box("Return")
        player.rows.centre()
        session.expect("Yes: an empty board, centred rows, the focus frame still on %s" % target,
                       lambda s: s.board(BLACK) == "000000000"
                       and s.handles_shown(BLACK) == [1, 2, 3, 4, 5, 6]
                       and frames_seen(s, WHITE) == [target])
        for target, key, board, focus_after in NEXT_GAME:
            player.move(target, key, board, focus_after)

        # The mouse works as ever and puts the frame away; the focus stays where it was.
        session.drop(3)
        session.expect("a click on column 3: red's piece there and no focus frame",
                       lambda s: s.board(BLACK) == "0000000yr" and frames_seen(s, WHITE) == [])
        session.keys("Tab")
        player.focus = "Row3"
        player.expect_frame("Row3", "Tab after the click")


if __name__ == "__main__":
    run(scenario)
