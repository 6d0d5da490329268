"""The window's close request: No keeps the game going, Yes saves the settings and ends."""

from zorp_player import BANNER, MAIN_TITLE, ZorpSession, expected_ini, run

BLACK = (0, 0, 0)


def close_request(session):
    session.close_window()
    session.find_window("Game Message:")


def scenario(arguments):
    with ZorpSession(arguments.program, "close-box",
                     window_manager=arguments.window_manager) as session:
        session.start()
        session.new_game("Ann", "Bob")
        session.drop(2)
        session.expect("yellow's first piece", lambda s: s.board(BLACK) == "0000000y0")

        close_request(session)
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
