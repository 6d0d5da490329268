"""Two names, a game won by yellow, a draw by a slide, play going on after it, and quitting."""

from zorp_player import ZorpSession, expected_ini, run

BLACK = (0, 0, 0)
NAME1 = "Jo"
# The 17th letter is refused by the box. Names this unequal tell apart on the status line
# which of the two it shows.
NAME2_TYPED = "M" * 17
NAME2 = "M" * 16

# Yellow moves first after a start and wins on the bottom row.
WIN_MOVES = [
    (1, "000000y00"),
    (1, "000r00y00"),
    (2, "000r00yy0"),
    (2, "000rr0yy0"),
]
WIN_LAST = 3
WIN_ROWS_2_3 = "rr0yyy"

# Red opens the second game; yellow's slide of the bottom row to the left pushes a red piece
# off and completes a yellow and a red column at once.
DRAW_MOVES = [
    (1, "000000r00"),
    (1, "000y00r00"),
    (3, "000y00r0r"),
    (2, "000y00ryr"),
    (2, "000yr0ryr"),
    (1, "y00yr0ryr"),
    (2, "yr0yr0ryr"),
]
DRAW_HANDLE = 6
DRAW_ROWS_2_3 = "yr0yr0"

# Yellow made the last move, so red opens the next game, and wins it in the left column.
RED_WIN_MOVES = [
    (1, "000000r00"),
    (2, "000000ry0"),
    (1, "000r00ry0"),
    (2, "000ry0ry0"),
]
RED_WIN_LAST = 1
RED_WIN_ROWS_2_3 = "ry0ry0"


def status_width(session, shot, what):
    ink = shot.status_ink(BLACK)
    session.check(ink, "%s: the status line shows text" % what, shot)
    centre = (ink[0] + ink[-1]) / 2
    session.check(abs(centre - 240) <= 4,
                  "%s: the status text is centred over the middle column (at %d)" % (what, centre),
                  shot)
    return ink[-1] - ink[0] + 1


def expect_reset(session, what):
    session.expect(
        what + ": an empty board, centred rows, full stocks and an empty status line",
        lambda s: s.board(BLACK) == "000000000" and s.handles_shown(BLACK) == [1, 2, 3, 4, 5, 6]
        and s.stock("r") == 5 and s.stock("y") == 5 and s.status_ink(BLACK) == [])


def play(session, moves):
    for column, board in moves:
        session.drop(column)
        red, yellow = 5 - board.count("r"), 5 - board.count("y")
        session.expect("after a drop into column %d: board %s, stock %d red %d yellow"
                       % (column, board, red, yellow),
                       lambda s: s.board(BLACK) == board and s.stock("r") == red
                       and s.stock("y") == yellow)


def start_game(session):
    session.start()
    shot = session.settled(0.1)
    session.check(shot.columns_shown(BLACK) == [] and shot.handles_shown(BLACK) == [],
                  "the board is hidden before a game", shot)
    session.new_game(NAME1, NAME2_TYPED)
    shot = session.expect(
        "the board shown with centred rows, every piece in stock and the names above it",
        lambda s: s.columns_shown(BLACK) == [1, 2, 3] and s.handles_shown(BLACK) == [1, 2, 3, 4,
                                                                                     5, 6]
        and s.board(BLACK) == "000000000" and s.stock("r") == 5 and s.stock("y") == 5
        and s.status_ink(BLACK))
    return status_width(session, shot, "names"), shot.region(90, 24, 382, 25)


def under_box(session, what, rows_2_3):
    """Waits for the rows below the top one to show their pieces where the open message box,
    which covers the top row and may cover more, leaves them in sight."""
    cells = [c for c in session.box_cover() if c > 3]
    session.check(7 in cells and 9 in cells, "the message box leaves the bottom row in sight")
    return session.expect(what, lambda s: s.board_shows(BLACK, "000" + rows_2_3, cells))


def win_game(session, names_width, names_band):
    play(session, WIN_MOVES)
    session.drop(WIN_LAST)
    shot = under_box(session, "yellow's bottom row under the result message", WIN_ROWS_2_3)
    session.check(shot.stock("r") == 3 and shot.stock("y") == 2, "stocks of 3 red, 2 yellow",
                  shot)
    width = status_width(session, shot, "yellow's win")
    session.check(shot.region(90, 24, 382, 25) != names_band, "the status line changed", shot)
    # Player 2's long name leads the line, not player 1's short one.
    session.check(width > 0.6 * names_width,
                  "the status line names the winner (%d px against %d px for both names)"
                  % (width, names_width), shot)
    session.answer_box("Return")
    expect_reset(session, "Yes to another game")
    return width


def draw_game(session, win_width):
    play(session, DRAW_MOVES[:6])
    # Column 1 is full: red's click there is ignored and red stays to move.
    session.drop(1)
    shot = session.settled()
    session.check(shot.board(BLACK) == DRAW_MOVES[5][1], "a click on a full column changes nothing",
                  shot)
    play(session, DRAW_MOVES[6:])
    session.slide(DRAW_HANDLE)
    shot = under_box(session, "yellow and red columns under the result message", DRAW_ROWS_2_3)
    shown = [h for h in shot.handles_shown(BLACK) if h in (3, 6, 9, 12)]
    session.check(shown == [3, 9], "the bottom row stands shifted left (handles %s)" % shown, shot)
    session.check(shot.stock("r") == 2 and shot.stock("y") == 2,
                  "the red piece pushed off is back in stock: 2 red, 2 yellow", shot)
    width = status_width(session, shot, "the draw")
    session.check(width < 0.7 * win_width,
                  "the status line does not name player 2 as the winner (%d px)" % width, shot)
    session.answer_box("n")  # no other game
    session.answer_box("Escape")  # and no quitting either
    session.check(session.running(), "the program goes on after No and No")
    expect_reset(session, "No, then No to quitting")
    return shot.region(90, 24, 382, 25)


def red_win_game(session, names_width, draw_band):
    play(session, RED_WIN_MOVES)
    session.drop(RED_WIN_LAST)
    shot = under_box(session, "red's left column under the result message", RED_WIN_ROWS_2_3)
    width = status_width(session, shot, "red's win")
    session.check(width < 0.6 * names_width,
                  "the status line names player 1 as the winner (%d px)" % width, shot)
    session.check(shot.region(90, 24, 382, 25) != draw_band,
                  "red's win reads otherwise than the draw", shot)
    session.answer_box("Return")
    expect_reset(session, "Yes to another game after red's win")


def scenario(arguments):
    with ZorpSession(arguments.program, "whole-game",
                     window_manager=arguments.window_manager) as session:
        names_width, names_band = start_game(session)
        win_width = win_game(session, names_width, names_band)
        draw_band = draw_game(session, win_width)
        red_win_game(session, names_width, draw_band)

        session.menu("g", "Down", "Return")  # Exit
        session.answer_box("Return")
        code = session.wait_for_exit()
        session.check(code == 0, "the program ended with code %d" % code)
        ini = session.read_ini()
        expected = expected_ini(player1=NAME1, player2=NAME2)
        session.check(ini == expected, "zorp.ini after quitting:\n%r\nexpected\n%r"
                      % (ini, expected))


if __name__ == "__main__":
    run(scenario)
