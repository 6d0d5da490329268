"""A skin loaded through the browser, its look on the board, and the skin kept for next time."""

import os

from zorp_player import (BANNER, ZorpSession, column_frame, expected_ini, handle_corner, near, px,
                         run)

BACKGROUND = (96, 64, 32)
FONT = (255, 240, 200)
PANEL_LEFT, PANEL_TOP = 1440, 960
# An empty place in the folder list below its few entries, and the first title of the list.
DIR1_EMPTY = (px(PANEL_LEFT + 120 + 700), px(PANEL_TOP + 480 + 1800))
LIST1_FIRST = (px(PANEL_LEFT + 2400 + 900), px(PANEL_TOP + 480 + 120))
LIST1_ROW = (px(PANEL_LEFT + 2400) + 4, px(PANEL_TOP + 480) + 3, px(1935) - 8, 12)

# Each picture of the skin is a built-in one with its palette turned to a colour of its own.
PICTURES = {
    "wood1": ("column.gif", lambda v: (0, v, 0)),
    "wood2": ("column.gif", lambda v: (v, 0, v)),
    "wood3": ("column.gif", lambda v: (0, v, v)),
    "woodh": ("handle.gif", lambda v: (v, v // 2, 0)),
}


def recoloured_gif(data, colour):
    """The GIF with every entry of its global palette replaced by colour(brightest channel)."""
    flags = data[10]
    if not flags & 0x80:
        raise ValueError("the picture has no global palette")
    size = 2 << (flags & 7)
    palette = bytearray()
    for i in range(size):
        entry = data[13 + 3 * i:16 + 3 * i]
        palette += bytes(colour(max(entry)))
    return data[:13] + bytes(palette) + data[13 + 3 * size:]


def text_field(text):
    data = text.encode("latin-1")
    return bytes([100 + len(data)]) + data


def make_skin(media, folder):
    os.makedirs(folder)
    for name, (source, colour) in PICTURES.items():
        with open(os.path.join(media, source), "rb") as picture:
            data = picture.read()
        with open(os.path.join(folder, name + ".gif"), "wb") as picture:
            picture.write(recoloured_gif(data, colour))
    skin = (text_field("Wood Skin") + b"".join(text_field(name) for name in PICTURES) +
            bytes(BACKGROUND) + bytes(FONT))
    path = os.path.join(folder, "wood.zrp")
    with open(path, "wb") as out:
        out.write(skin)
    return os.path.realpath(path)


def column_in_skin(shot, column):
    hue = PICTURES["wood%d" % column][1](200)
    seen = shot.at(*column_frame(column))
    # The same hue: the channels the skin left dark are dark, the others bright.
    return all((h == 0) == (s < 40) for h, s in zip(hue, seen))


def handle_in_skin(shot, handle):
    red, green, blue = shot.at(*handle_corner(handle))
    return red > 150 and abs(green - red // 2) < 30 and blue < 30


def load_through_browser(session):
    session.menu("o", "Down", "Down", "Return")  # Load Skin
    session.expect("the browser with the folder list",
                   lambda s: near(s.at(*DIR1_EMPTY), (255, 255, 255), 10))
    # The lists start at the folder the program was started in; its only subfolder is last.
    session.click(*DIR1_EMPTY)
    session.keys("End", "Return")
    session.expect("the skin's title in the title list", lambda s: any(
        not near(p, (255, 255, 255), 60) for p in s.region(*LIST1_ROW)))
    session.click(*LIST1_FIRST, double=True)
    session.expect("the skin's background, the browser closed",
                   lambda s: all(near(s.at(x, y), BACKGROUND, 0) for x, y in (
                       (px(600), px(4500)), DIR1_EMPTY, LIST1_FIRST)))


def scenario(arguments):
    with ZorpSession(arguments.program, "skin-browser") as session:
        skins = os.path.join(session.work, "skins")
        path = make_skin(arguments.media, os.path.join(skins, "wood"))
        session.start(cwd=skins)
        load_through_browser(session)

        session.new_game("Ann", "Bob")
        session.expect(
            "the skin's pictures on the columns and handles, the status line in its font colour",
            lambda s: all(column_in_skin(s, c) for c in (1, 2, 3))
            and all(handle_in_skin(s, h) for h in range(1, 7))
            and max(s.status_colours(BACKGROUND).items(), key=lambda i: i[1],
                    default=(None, 0))[0] == FONT)

        session.menu("g", "Down", "Return")  # Exit
        session.answer_box("Return")
        session.wait_for_exit()
        expected = expected_ini(skin=path, back=BACKGROUND, font=FONT, player1="Ann",
                                player2="Bob")
        ini = session.read_ini()
        session.check(ini == expected, "zorp.ini:\n%r\nexpected\n%r" % (ini, expected))

        # The next start loads the skin again before the window is shown.
        session.start(cwd=session.work)
        shot = session.settled(0.1)
        session.check(near(shot.background(), BACKGROUND, 0),
                      "the skin's background at the next start: %s" % (shot.background(),), shot)
        session.check(session.read_ini() == expected + BANNER, "zorp.ini with the new banner")


if __name__ == "__main__":
    run(scenario)
