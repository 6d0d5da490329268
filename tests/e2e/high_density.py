"""A dense screen: at twice the scale the window, its board, text, pictures and cursor double.

The board is read at the doubled pixel places; the window is compared with one at the normal
scale, and the pictures must be drawn for the screen's own pixels, not enlarged afterwards.
On a screen too small for the doubled window at its designed place, the window, frame and
all, is moved inside the screen.
"""

import subprocess
import time

from zorp_player import (CELL, CLIENT_HEIGHT, CLIENT_WIDTH, LAYOUT, ZorpSession, cell_centre,
                         expected_ini, handle_place, near, px, run)

SCALE = 2
SCREEN = (1280, 1024)
# At twice the scale the window at its designed place would reach past this screen's right
# and bottom edges.
SMALL_SCREEN = (1024, 768)
# The client area's designed place at scale 1.
DESIGNED_ORIGIN = (round(px(1395)), round(px(2100)))
# A background no piece, picture or menu bar has, so every hole shows where it is.
BACK = (96, 48, 128)
MOVES = [
    (1, "000000y00"),
    (2, "000000yr0"),
    (1, "000y00yr0"),
    (3, "000y00yrr"),
    (2, "000yy0yrr"),
]


def start(session):
    session.write_ini(expected_ini(back=BACK))
    session.start()


def client_height(session, shot):
    """The rows of background, bottom up, in a column of the client area that has nothing on it."""
    left, top, width, height = session.geometry
    x = left + session.scale * px(600)
    rows = 0
    for y in range(top + height - 1, top - 1, -1):
        if not near(shot.image.pixel(x, y), BACK, 0):
            break
        rows += 1
    return rows


def status_width(session, shot):
    ink = shot.status_ink(BACK)
    session.check(ink, "the status line shows text", shot)
    return ink[-1] - ink[0] + 1


def normal_scale(program):
    """The menu bar's height, the names' width and the handles' edges at scale 1."""
    with ZorpSession(program, "high-density-normal") as session:
        start(session)
        session.check(session.origin == DESIGNED_ORIGIN,
                      "where it fits, the window opens at its designed place: %s, not %s"
                      % (session.origin, DESIGNED_ORIGIN))
        session.new_game("Ann", "Bob")
        shot = session.expect("the board and the names at scale 1",
                              lambda s: s.handles_shown(BACK) == [1, 2, 3, 4, 5, 6]
                              and s.status_ink(BACK))
        return (session.geometry[3] - CLIENT_HEIGHT, status_width(session, shot),
                edge_energy(session, shot))


def check_window(session, menu_height):
    left, top, width, height = session.geometry
    shot = session.settled()
    session.check(width == SCALE * CLIENT_WIDTH, "the window is %d px wide" % width, shot)
    rows = client_height(session, shot)
    session.check(rows == SCALE * CLIENT_HEIGHT,
                  "the client area is %d px high, not %d" % (rows, SCALE * CLIENT_HEIGHT), shot)
    session.check(height - rows == SCALE * menu_height,
                  "the menu bar is %d px high against %d px at scale 1"
                  % (height - rows, menu_height), shot)
    icon = subprocess.run(["xprop", "-id", str(session.window), "_NET_WM_ICON"], env=session.env,
                          check=True, stdout=subprocess.PIPE, text=True, timeout=30).stdout
    session.check("Icon (64 x 64)" in icon, "the window icon offers 64 px: " + icon[:200])


def cursor_over_target(session, expected):
    """The cursor's image once the program has answered the pointer's move onto a target."""
    x, y = cell_centre(1, 2)
    session.xdotool("mousemove", str(round(session.origin[0] + SCALE * x)),
                    str(round(session.origin[1] + SCALE * y)))
    deadline = time.monotonic() + 5
    while True:
        image = cursor_image(session)
        if expected(image) or time.monotonic() > deadline:
            return image
        time.sleep(0.1)


def cursor_image(session):
    """(width, height, hot spot, ARGB pixels row by row) of the cursor now on the screen, which
    no screenshot shows."""
    connection = session.x_connection()
    if not connection.has_extension("XFIXES"):
        raise RuntimeError("the X server has no XFIXES extension")
    # The extension answers only a client that told it its version first.
    connection.xfixes_query_version()
    cursor = connection.xfixes_get_cursor_image(connection.screen().root)
    connection.close()
    return cursor.width, cursor.height, (cursor.xhot, cursor.yhot), cursor.cursor_image


def check_cursor(session, colour):
    """The turn cursor over a column target: the 32 px picture, 2 x 2 screen pixels a pixel."""
    side = SCALE * 32
    argb = 0xFF000000 | colour[0] << 16 | colour[1] << 8 | colour[2]
    width, height, hot, pixels = cursor_over_target(
        session, lambda image: image[3][image[2][1] * image[0] + image[2][0]] == argb)
    session.check((width, height) == (side, side), "the cursor is %d x %d px" % (width, height))
    session.check(hot == (side // 2, side // 2), "the cursor points with %s" % (hot,))
    centre = pixels[hot[1] * width + hot[0]]
    session.check(centre == argb, "the cursor's centre is %08x, not %08x" % (centre, argb))
    blocks = all(pixels[y * width + x] == pixels[(y - y % SCALE) * width + x - x % SCALE]
                 for y in range(height) for x in range(width))
    session.check(blocks, "the cursor's pixels are enlarged, not smoothed")


def handle_pixels(session, shot, handle):
    """The screen pixels of a handle's picture, row by row."""
    left, top = handle_place(handle)
    x = session.origin[0] + session.scale * round(px(left))
    y = session.origin[1] + session.scale * round(px(top))
    side = session.scale * round(px(CELL))
    return [[shot.image.pixel(x + i, y + j) for i in range(side)] for j in range(side)]


def step(a, b):
    return max(abs(p - q) for p, q in zip(a, b))


def edge_energy(session, shot):
    """The sum of the squared steps between neighbouring screen pixels over the centred handles.

    Drawn for the screen's pixels, the handles' edges stay steep and grow longer, so the sum
    exceeds that of scale 1; enlarged after being drawn at scale 1, each edge spreads over twice
    the pixels and the sum falls below it (about 1.35 and 0.65 times as much, as measured).
    """
    return sum(step(row[i], row[i + 1]) ** 2 for h in range(1, 7)
               for row in handle_pixels(session, shot, h) for i in range(len(row) - 1))


def doubled_rows(session, shot):
    """How many pairs of screen rows of the handles are alike, as all are in a doubled picture."""
    return sum(1 for h in range(1, 7)
               for upper, lower in zip(*[iter(handle_pixels(session, shot, h))] * 2)
               if all(step(a, b) <= 8 for a, b in zip(upper, lower)))


def plate_point(column):
    """The middle of the plate between the top and the middle hole: a third down the picture."""
    return (cell_centre(1, column)[0],
            round(px(LAYOUT["column_target_top"])) + round(px(LAYOUT["column_target_height"])) / 3)


def play(session):
    for column, board in MOVES:
        session.drop(column)
        red, yellow = 5 - board.count("r"), 5 - board.count("y")
        session.expect("after a drop into column %d: board %s at the doubled places" % (column,
                                                                                      board),
                       lambda s: s.board(BACK) == board and s.stock("r") == red
                       and s.stock("y") == yellow)


def frame_on_screen(session):
    """(left, top, right, bottom) of the window's frame on the screen, its edges inside."""
    left, top, width, height = session.window_geometry(session.window)
    frame_left, frame_right, frame_top, frame_bottom = session.window_manager.frame_extents(
        session.window)
    return (left - frame_left, top - frame_top, left + width + frame_right - 1,
            top + height + frame_bottom - 1)


def small_screen(program):
    """The doubled window under a window manager on a screen too small for its designed place."""
    with ZorpSession(program, "high-density-small", scale=SCALE, screen_size=SMALL_SCREEN,
                     window_manager="openbox") as session:
        start(session)
        width, height = SMALL_SCREEN
        deadline = time.monotonic() + 5
        while True:
            frame = frame_on_screen(session)
            inside = frame[0] >= 0 and frame[1] >= 0 and frame[2] < width and frame[3] < height
            if inside or time.monotonic() > deadline:
                break
            time.sleep(0.1)
        session.check(inside, "the framed window %s lies inside the %d x %d screen"
                      % (frame, width, height), session.screen())
        session.geometry = session.window_geometry(session.window)
        left, top, _, window_height = session.geometry
        session.origin = (left, top + window_height - CLIENT_HEIGHT * SCALE)
        session.new_game("Ann", "Bob")
        session.expect("the board shown on the small screen",
                       lambda s: s.columns_shown(BACK) == [1, 2, 3]
                       and s.handles_shown(BACK) == [1, 2, 3, 4, 5, 6])


def scenario(arguments):
    small_screen(arguments.program)
    menu_height, names_width, normal_energy = normal_scale(arguments.program)
    with ZorpSession(arguments.program, "high-density", scale=SCALE,
                     screen_size=SCREEN) as session:
        start(session)
        check_window(session, menu_height)
        session.new_game("Ann", "Bob")
        shot = session.expect("the board shown at scale 2",
                              lambda s: s.columns_shown(BACK) == [1, 2, 3]
                              and s.handles_shown(BACK) == [1, 2, 3, 4, 5, 6]
                              and s.board(BACK) == "000000000" and s.status_ink(BACK))
        energy = edge_energy(session, shot)
        session.check(energy > normal_energy,
                      "the handles are drawn for the screen's pixels, not enlarged (edges %d "
                      "against %d at scale 1)" % (energy, normal_energy), shot)
        doubled, pairs = doubled_rows(session, shot), 6 * SCALE * round(px(CELL)) // 2
        session.check(doubled < pairs / 2,
                      "the handles are not a scale 1 picture doubled (%d of %d pairs of rows "
                      "alike)" % (doubled, pairs), shot)
        width = status_width(session, shot)
        session.check(abs(width - names_width) <= 0.1 * names_width,
                      "the names take %d px of the program's against %d px at scale 1"
                      % (width, names_width), shot)
        check_cursor(session, (255, 255, 0))
        play(session)
        shot = session.settled()
        for column in (1, 2, 3):
            plate = shot.at(*plate_point(column))
            session.check(plate[0] <= 10 and plate[1] <= 10 and plate[2] >= 100,
                          "column %d's plate between its holes is blue: %s" % (column, plate),
                          shot)
        check_cursor(session, (255, 0, 0))


if __name__ == "__main__":
    run(scenario)
