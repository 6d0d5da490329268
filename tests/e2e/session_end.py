"""A logout, a closed terminal or Ctrl+C: the names typed in the run are saved, then it ends."""

import os
import signal
import time

from zorp_player import BANNER, ZorpSession, expected_ini, run

BACK = (0, 128, 0)
FONT = (255, 255, 0)
BEFORE = expected_ini(back=BACK, font=FONT, player1="Anna", player2="Ben")
TYPED = expected_ini(back=BACK, font=FONT, player1="Carla", player2="Dirk")


def start_and_type_names(session):
    """Starts on saved names and types new ones, the second left unconfirmed."""
    session.write_ini(BEFORE)
    session.start()
    session.check(session.read_ini() == BEFORE + BANNER, "start-up appended its banner")
    type_new_names(session)


def type_new_names(session):
    """Types the names of TYPED over the saved ones, the second left unconfirmed."""
    session.menu("g", "Right", "Right", "Return")
    time.sleep(0.2)
    session.keys("ctrl+a")
    session.type_text("Carla")
    session.keys("Return")
    time.sleep(0.1)
    session.keys("ctrl+a")
    session.type_text("Dirk")
    # The keys reach the program before the signal does.
    time.sleep(0.5)


def check_ended_by(session, numbers, what):
    code = session.wait_for_exit()
    session.check(-code in numbers, "%s: the program ended by one of the signals %s, not with %d"
                  % (what, numbers, code))


def signal_saves_the_typed_names(session, number):
    what = signal.Signals(number).name
    start_and_type_names(session)
    os.kill(session.process.pid, number)
    check_ended_by(session, [number], what)
    ini = session.read_ini()
    session.check(ini == TYPED, "%s: zorp.ini:\n%r\nexpected\n%r" % (what, ini, TYPED))


def burst_of_signals_writes_once(session):
    start_and_type_names(session)
    for number in [signal.SIGTERM] + [signal.SIGINT, signal.SIGHUP, signal.SIGTERM] * 20:
        os.kill(session.process.pid, number)
    # Signals that wait together are taken lowest number first.
    check_ended_by(session, [signal.SIGHUP, signal.SIGINT, signal.SIGTERM], "a burst")
    ini = session.read_ini()
    session.check(ini == TYPED, "after a burst, zorp.ini:\n%r" % ini)
    left = sorted(os.listdir(os.path.dirname(session.ini_path)))
    session.check(left == ["zorp.ini"], "nothing but zorp.ini is left: %s" % left)


def signal_while_asking_to_quit(session):
    start_and_type_names(session)
    session.close_window()
    session.find_window("Game Message:")
    os.kill(session.process.pid, signal.SIGTERM)
    check_ended_by(session, [signal.SIGTERM], "with \"Really Quit?\" open")
    session.check(session.read_ini() == TYPED, "saved with the box open")


def ignored_signal_stays_ignored(session):
    """Started as nohup starts it: a closed terminal does not end the game."""
    inherited = signal.signal(signal.SIGHUP, signal.SIG_IGN)
    try:
        start_and_type_names(session)
    finally:
        signal.signal(signal.SIGHUP, inherited)
    os.kill(session.process.pid, signal.SIGHUP)
    time.sleep(1)
    session.check(session.running(), "SIGHUP, ignored at start, leaves the game running")
    session.check(session.read_ini() == BEFORE + BANNER, "and the file as start-up left it")
    os.kill(session.process.pid, signal.SIGTERM)
    check_ended_by(session, [signal.SIGTERM], "SIGTERM after an ignored SIGHUP")
    session.check(session.read_ini() == TYPED, "SIGTERM still saves")


def failed_write_is_one_line(session):
    start_and_type_names(session)
    # A non-empty folder where the file should be: no file can replace it.
    os.remove(session.ini_path)
    os.mkdir(session.ini_path)
    open(os.path.join(session.ini_path, "keep"), "w").close()
    os.kill(session.process.pid, signal.SIGHUP)
    check_ended_by(session, [signal.SIGHUP], "a failed write")
    with open(os.path.join(session.work, "zorp.log"), encoding="utf-8", errors="replace") as log:
        lines = [line for line in log if "could not be saved" in line]
    session.check(len(lines) == 1 and lines[0].startswith("zorp: ")
                  and session.ini_path in lines[0], "one line says why: %r" % lines)
    os.remove(os.path.join(session.ini_path, "keep"))
    os.rmdir(session.ini_path)


def scenario(arguments):
    with ZorpSession(arguments.program, "session-end") as session:
        for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            signal_saves_the_typed_names(session, number)
        burst_of_signals_writes_once(session)
        signal_while_asking_to_quit(session)
        ignored_signal_stays_ignored(session)
        failed_write_is_one_line(session)


if __name__ == "__main__":
    run(scenario)
