"""The colour panels: clicks in the scroll bars, the swatch, Done, the colours kept for next time."""

from zorp_player import BANNER, ZorpSession, cell_centre, expected_ini, near, px, run

BLACK = (0, 0, 0)
PANEL_LEFT, PANEL_TOP = 1680, 1320
SWATCH = (px(PANEL_LEFT + 720 + 700), px(PANEL_TOP + 1560 + 187))
DONE = (px(PANEL_LEFT + 2280 + 547), px(PANEL_TOP + 1560 + 187))
# Points in the track of each bar, just inside its arrows and clear of the thumb at the far end.
TRACK_RIGHT = px(PANEL_LEFT + 720 + 2655) - 19
TRACK_LEFT = px(PANEL_LEFT + 720) + 20


def bar_y(index):
    return px(PANEL_TOP + 480 + 360 * index + 127)


def click_track(session, bar, x, times):
    for _ in range(times):
        session.click(x, bar_y(bar))


def background_panel(session):
    session.menu("o", "Return")  # Background Color
    session.expect("the background panel with its swatch in the designed blue",
                   lambda s: near(s.at(*SWATCH), (0, 0, 255), 0))

    # The open panel disables the column targets, also where the panel leaves them uncovered.
    session.drop(1, row=3)
    shot = session.settled()
    session.check(shot.cell(3, 1, BLACK) == "0", "no drop while the panel is open", shot)

    click_track(session, 0, TRACK_RIGHT, 5)
    click_track(session, 1, TRACK_RIGHT, 3)
    click_track(session, 2, TRACK_RIGHT, 17)  # the 16th click stops at 255
    colour = (80, 48, 255)
    shot = session.expect("the swatch showing %s" % (colour,),
                          lambda s: near(s.at(*SWATCH), colour, 0))
    session.check(near(shot.background(), BLACK, 0),
                  "the window keeps its colour until Done: %s" % (shot.background(),), shot)

    session.click(*DONE)
    session.expect("the background changed to %s" % (colour,),
                   lambda s: all(near(s.at(x, y), colour, 0) for x, y in (
                       (px(600), px(4500)), (px(6900), px(600)), cell_centre(2, 2))))
    session.drop(1, row=3)
    session.expect("a drop once the panel is done", lambda s: s.cell(3, 1, colour) == "y")
    return colour


def font_panel(session, background):
    session.menu("o", "Down", "Return")  # Font Color
    # Start-up turned the black font on a black window white, and the swatch followed.
    session.expect("the font panel with a white swatch",
                   lambda s: near(s.at(*SWATCH), (255, 255, 255), 0))
    click_track(session, 1, TRACK_LEFT, 4)
    click_track(session, 2, TRACK_LEFT, 8)
    colour = (255, 191, 127)
    session.expect("the swatch showing %s" % (colour,), lambda s: near(s.at(*SWATCH), colour, 0))
    session.click(*DONE)

    def in_new_colour(shot):
        seen = shot.status_colours(background)
        return seen and max(seen, key=seen.get) == colour and (255, 255, 255) not in seen

    session.expect("the status line written in %s" % (colour,), in_new_colour)
    return colour


def scenario(arguments):
    with ZorpSession(arguments.program, "colour-panels",
                     window_manager=arguments.window_manager) as session:
        session.start()
        session.new_game("Ann", "Bob")
        session.expect("the names on the status line", lambda s: s.status_ink(BLACK))
        background = background_panel(session)
        font = font_panel(session, background)

        session.menu("g", "Down", "Return")  # Exit
        session.answer_box("Return")
        session.wait_for_exit()
        expected = expected_ini(back=background, font=font, player1="Ann", player2="Bob")
        ini = session.read_ini()
        session.check(ini == expected, "zorp.ini:\n%r\nexpected\n%r" % (ini, expected))

        # The next start applies the saved colours before the window is shown.
        session.start()
        shot = session.settled(0.1)
        session.check(near(shot.background(), background, 0),
                      "the saved background at the next start: %s" % (shot.background(),), shot)
        ini = session.read_ini()
        session.check(ini == expected + BANNER, "zorp.ini with the new banner: %r" % ini)


if __name__ == "__main__":
    run(scenario)
