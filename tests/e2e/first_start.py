"""First start without settings: the splash, then a black window with nothing on it; and a
slow start, during which the splash shows its picture, not an empty box."""

import os
import select
import subprocess
import time

from Xlib import X

from screen_image import ScreenImage
from skin_browser import text_field
from zorp_player import (BANNER, MAIN_TITLE, CheckFailed, ZorpSession, near, px, run, stock_centre)

SPLASH_NAVY = (0, 0, 128)
SPLASH_TEXT = (224, 224, 224)
# Pictures this large keep start-up busy loading the skin for about half a second.
SLOW_PICTURE_SIZE = "4000x4000"


def watch_start(session):
    """Starts the program and returns the order in which its windows were mapped and unmapped,
    as (X.MapNotify or X.UnmapNotify, window)."""
    connection = session.x_connection()
    connection.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    connection.sync()
    session.start_only()
    session.wait_for_main_window()
    events = []
    while True:
        event = next_map_event(connection, timeout=0.5)
        if event is None:
            break
        events.append(event)
    connection.close()
    return events


def next_map_event(connection, timeout):
    """(kind, window) of the next window mapped or unmapped, or None when none comes in time."""
    deadline = time.monotonic() + timeout
    while True:
        if not connection.pending_events():
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([connection.fileno()], [], [], left)[0]:
                return None
        event = connection.next_event()
        if event.type in (X.MapNotify, X.UnmapNotify):
            return event.type, event.window.id


def x_output(session, *command):
    return subprocess.run(command, env=session.env, check=True, stdout=subprocess.PIPE,
                          text=True, timeout=30).stdout


def check_splash(session, events):
    session.check(session.visible_windows("Form2") == [], "the splash is hidden at the end")
    if session.window_manager:
        # Under a manager the screen's children are its frames; the order is seen otherwise.
        return
    shown = [window for kind, window in events
             if kind == X.MapNotify and window != session.window]
    session.check(len(shown) >= 1, "a window was shown before the main window")
    splash = shown[0]
    kinds = [kind for kind, window in events if window == splash]
    session.check(kinds[:2] == [X.MapNotify, X.UnmapNotify],
                  "the splash was shown, then hidden (events %s)" % kinds)
    first_hide = events.index((X.UnmapNotify, splash))
    main_shown = events.index((X.MapNotify, session.window))
    session.check(events.index((X.MapNotify, splash)) < first_hide < main_shown,
                  "the splash came and went before the main window was shown")


def check_splash_window(session):
    """Checked while the splash is up: once hidden, it lets its window go."""
    found = subprocess.run(["xdotool", "search", "--name", "^Form2$"], env=session.env,
                           stdout=subprocess.PIPE, text=True, timeout=30).stdout.split()
    session.check(len(found) == 1, "one window named Form2, found %d" % len(found))
    splash = int(found[0])
    info = x_output(session, "xwininfo", "-id", str(splash))
    session.check("-geometry 317x174+76+101" in info,
                  "the splash stands at 76, 101 and is 317 x 174 px:\n" + info)
    types = x_output(session, "xprop", "-id", str(splash), "_NET_WM_WINDOW_TYPE")
    # The splash type asks for a window without frame and outside the task bar.
    session.check("_NET_WM_WINDOW_TYPE_SPLASH" in types, "the splash is typed as one: " + types)


def slow_skin(session):
    """A skin whose four pictures are one very large GIF."""
    folder = os.path.join(session.work, "slow")
    os.makedirs(folder)
    subprocess.run(["convert", "-size", SLOW_PICTURE_SIZE, "xc:blue", "-type", "palette",
                    os.path.join(folder, "big.gif")], check=True, timeout=60)
    path = os.path.join(folder, "slow.zrp")
    with open(path, "wb") as skin:
        # Four times the same picture, then black for the background and the font.
        skin.write(text_field("Slow") + text_field("big") * 4 + bytes(6))
    return path


def splash_painted(image, place):
    """Whether the splash's place on the screen shows its navy ground and its light text."""
    left, top, width, height = place
    pixels = image.region(left, top, width, height)
    navy = sum(1 for p in pixels if near(p, SPLASH_NAVY, 8))
    text = sum(1 for p in pixels if near(p, SPLASH_TEXT, 40))
    return navy > 0.8 * len(pixels) and text > 50


def check_splash_shown_while_busy(session):
    """A start kept busy by a slow skin: while the splash is up, screenshots of it must show
    it drawn. A shot counts only when the splash was up both before and after it was taken."""
    session.write_ini(b"[Zorp!]\r\nSkin=%s\r\n" % slow_skin(session).encode())
    session.start_only()
    place, shots, last = None, 0, None
    deadline = time.monotonic() + 20
    while not session.visible_windows(MAIN_TITLE) and time.monotonic() < deadline:
        splash = session.visible_windows("Form2")
        if not splash:
            time.sleep(0.01)
            continue
        if place is None:
            place = session.window_geometry(splash[0])
            check_splash_window(session)
        image = ScreenImage.capture(session.env)
        if splash != session.visible_windows("Form2"):
            break
        shots, last = shots + 1, image
        if splash_painted(image, place):
            break
    session.wait_for_main_window()
    session.check(shots > 0, "a screenshot taken while the splash was up (a start too quick?)")
    if not splash_painted(last, place):
        with open(os.path.join(session.work, "splash.ppm"), "wb") as out:
            out.write(last.to_ppm())
        raise CheckFailed("the splash was up but not drawn in %d screenshots (%s)"
                          % (shots, last.pixel(place[0] + place[2] // 2,
                                               place[1] + place[3] // 2)))


def check_empty_window(session):
    shot = session.settled()
    black = (0, 0, 0)
    for x, y in ((px(600), px(4500)), (px(3600), px(2500)), (px(6900), px(600)),
                 (px(3600), px(1500)), (px(200), px(1500))):
        session.check(near(shot.at(x, y), black, 0),
                      "black background at %d, %d: %s" % (x, y, shot.at(x, y)), shot)
    session.check(shot.status_ink(black) == [], "an empty status line", shot)
    session.check(shot.board(black) == "000000000", "no pieces: %s" % shot.board(black), shot)
    session.check(shot.columns_shown(black) == [], "no column targets", shot)
    session.check(shot.handles_shown(black) == [], "no handles", shot)
    for colour in ("r", "y"):
        for index in range(1, 6):
            session.check(near(shot.at(*stock_centre(colour, index)), black, 0),
                          "no stock before the first game", shot)


def scenario(arguments):
    with ZorpSession(arguments.program, "first-start",
                     window_manager=arguments.window_manager) as session:
        events = watch_start(session)
        check_splash(session, events)
        title = x_output(session, "xdotool", "getwindowname", str(session.window)).strip()
        session.check(title == MAIN_TITLE, "the caption is %r" % title)
        check_empty_window(session)
        ini = session.read_ini()
        session.check(ini == BANNER, "zorp.ini holds only the banner: %r" % ini)

        # Ended without the confirmation, a run leaves its banner; the next adds one more.
        session.process.kill()
        session.process.wait()
        session.start()
        ini = session.read_ini()
        session.check(ini == BANNER * 2, "zorp.ini holds two banners: %r" % ini)
        session.process.kill()
        session.process.wait()

        check_splash_shown_while_busy(session)


if __name__ == "__main__":
    run(scenario)
