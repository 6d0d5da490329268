"""The column's rim over a bottom-row piece: nothing of the piece shows below the column.

A piece on the bottom row fills its cell down to the column's bottom edge. Its outline must stay
under the column picture, so on a light background the screen rows just below the column are
the background alone, with the built-in look and with a skin, at the normal and denser scales.
"""

import math
import os

from skin_browser import make_skin, text_field
from zorp_player import ZorpSession, expected_ini, px, run

LIGHT = (230, 230, 200)
FONT = (0, 0, 0)
SCREEN = (1280, 1024)
# Yellow opens: the bottom row fills yellow, red, yellow.
MOVES = [(1, "000000y00"), (2, "000000yr0"), (3, "000000yry")]
# The screen rows below the column's bottom edge that are looked at.
ROWS_BELOW = 3


def light_skin(media, work):
    """The recoloured built-in pictures in a skin of their own, with a light background."""
    folder = os.path.join(work, "skins", "wood")
    make_skin(media, folder)
    path = os.path.join(folder, "light.zrp")
    with open(path, "wb") as out:
        out.write(text_field("Light") + b"".join(text_field(n)
                                                 for n in ("wood1", "wood2", "wood3", "woodh"))
                  + bytes(LIGHT) + bytes(FONT))
    return os.path.realpath(path)


def stains_below(session, shot):
    """The screen pixels below the bottom edge of the columns, under the pieces, that are not
    the background: (x, y, colour) in screen pixels."""
    first = math.ceil(session.origin[1] + session.scale * round(px(4000)) - 1e-9)
    left = math.ceil(session.origin[0] + session.scale * round(px(2100)))
    right = math.floor(session.origin[0] + session.scale * round(px(5100)))
    return [(x, y, shot.image.pixel(x, y)) for y in range(first, first + ROWS_BELOW)
            for x in range(left, right) if shot.image.pixel(x, y) != LIGHT]


def check(program, media, scale, skinned):
    look = "a skin" if skinned else "the built-in look"
    what = "%s at scale %s" % (look, scale)
    with ZorpSession(program, "plate-rim", scale=scale, screen_size=SCREEN) as session:
        skin = light_skin(media, session.work) if skinned else ""
        session.write_ini(expected_ini(skin=skin, back=LIGHT, font=FONT))
        session.start()
        session.new_game("Ann", "Bob")
        session.expect("%s: the board shown" % what,
                       lambda s: s.columns_shown(LIGHT) == [1, 2, 3])
        for column, board in MOVES:
            session.drop(column)
            session.expect("%s: board %s after a drop into column %d" % (what, board, column),
                           lambda s: s.board(LIGHT) == board)
        shot = session.settled()
        stains = stains_below(session, shot)
        session.check(not stains, "%s: below the columns only the background shows, but %d "
                      "pixels differ, the first %s" % (what, len(stains), stains[:3]), shot)


def scenario(arguments):
    for scale in (1, 1.5, 2):
        check(arguments.program, arguments.media, scale, skinned=False)
    for scale in (1, 2):
        check(arguments.program, arguments.media, scale, skinned=True)


if __name__ == "__main__":
    run(scenario)
