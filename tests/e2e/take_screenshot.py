"""Takes the README's screenshot: a game in progress, played through the real program.

Not a test; `make screenshot` runs it. The picture is the main window with its menu bar,
cut out of a screenshot of the private X server.
"""

import argparse
import os
import subprocess
import sys
import tempfile

from zorp_player import CheckFailed, ZorpSession

BLACK = (0, 0, 0)
NAMES = ("Ann", "Bob")
# Yellow opens; the game stops short of a line, with the middle row slid to the left.
MOVES = [2, 1, 3, 2]
SLIDE = 5
BOARD = "000r00ryy"
DEFAULT_OUTPUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                              "..", "docs", "screenshot.png"))


def options():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the built zorp")
    parser.add_argument("--output", default=DEFAULT_OUTPUT, help="the PNG file to write")
    return parser.parse_args()


class ScreenshotSession(ZorpSession):
    """A session whose work folder goes, pass or fail: the program's output is shown when
    taking the picture failed, as there is no folder left to look in."""

    def __exit__(self, kind, value, trace):
        if kind is not None:
            log = os.path.join(self.work, "zorp.log")
            if os.path.exists(log):
                with open(log, encoding="utf-8", errors="replace") as text:
                    sys.stderr.write("program output:\n" + text.read())
        # Told that all went well, the session removes its work folder.
        return super().__exit__(None, None, None)


def take(program, output):
    with ScreenshotSession(program, "screenshot") as session:
        session.start()
        session.new_game(*NAMES)
        session.expect("the board and the names", lambda s: s.columns_shown(BLACK) == [1, 2, 3]
                       and s.status_ink(BLACK))
        for column in MOVES:
            session.drop(column)
        session.slide(SLIDE)
        shot = session.expect("the game at board %s" % BOARD, lambda s: s.board(BLACK) == BOARD)
        left, top, width, height = session.geometry
        # No time stamps or other metadata, so the same game gives the same file.
        subprocess.run(["convert", "ppm:-", "-crop", "%dx%d+%d+%d" % (width, height, left, top),
                        "+repage", "-strip", "png:" + output], input=shot.image.to_ppm(),
                       check=True, timeout=30)
    print("wrote %s (%d x %d)" % (output, width, height))


def main():
    arguments = options()
    # The session runs the program from a folder of its own.
    program = os.path.abspath(arguments.program)
    os.makedirs(os.path.dirname(os.path.abspath(arguments.output)), exist_ok=True)
    # Whatever the run makes in the temporary folder, even when the session cannot start,
    # goes with this one folder.
    with tempfile.TemporaryDirectory(prefix="zorp-screenshot-") as scratch:
        tempfile.tempdir = scratch
        try:
            take(program, arguments.output)
        except CheckFailed as failure:
            print("FAILED: %s" % failure, file=sys.stderr)
            sys.exit(1)
        finally:
            tempfile.tempdir = None


if __name__ == "__main__":
    main()
