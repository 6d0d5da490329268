"""First start without settings: the splash, then a black window with nothing on it."""

import subprocess

from x_protocol import CREATE_NOTIFY, MAP_NOTIFY, UNMAP_NOTIFY
from zorp_player import (BANNER, MAIN_TITLE, ZorpSession, near, px, run, stock_centre)


def watch_start(session):
    """Starts the program and returns the order in which its windows were mapped and unmapped."""
    connection = session.x_connection()
    connection.watch_root_children()
    session.start_only()
    session.wait_for_main_window()
    events = []
    while True:
        event = connection.next_event(timeout=0.5)
        if event is None:
            break
        events.append(event)
    connection.close()
    return [(kind, window) for kind, window in events if kind != CREATE_NOTIFY]


def x_output(session, *command):
    return subprocess.run(command, env=session.env, check=True, stdout=subprocess.PIPE,
                          text=True, timeout=30).stdout


def check_splash(session, events):
    found = subprocess.run(["xdotool", "search", "--name", "^Form2$"], env=session.env,
                           stdout=subprocess.PIPE, text=True, timeout=30).stdout.split()
    session.check(len(found) == 1, "one window named Form2, found %d" % len(found))
    splash = int(found[0])
    session.check(session.visible_windows("Form2") == [], "the splash is hidden at the end")

    kinds = [kind for kind, window in events if window == splash]
    session.check(kinds[:2] == [MAP_NOTIFY, UNMAP_NOTIFY],
                  "the splash was shown, then hidden (events %s)" % kinds)
    first_hide = events.index((UNMAP_NOTIFY, splash))
    main_shown = events.index((MAP_NOTIFY, session.window))
    session.check(events.index((MAP_NOTIFY, splash)) < first_hide < main_shown,
                  "the splash came and went before the main window was shown")

    info = x_output(session, "xwininfo", "-id", str(splash))
    session.check("-geometry 317x174+76+101" in info,
                  "the splash stands at 76, 101 and is 317 x 174 px:\n" + info)
    types = x_output(session, "xprop", "-id", str(splash), "_NET_WM_WINDOW_TYPE")
    # The splash type asks for a window without frame and outside the task bar.
    session.check("_NET_WM_WINDOW_TYPE_SPLASH" in types, "the splash is typed as one: " + types)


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
    with ZorpSession(arguments.program, "first-start") as session:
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


if __name__ == "__main__":
    run(scenario)
