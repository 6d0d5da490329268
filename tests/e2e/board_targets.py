"""The board's fifteen targets as the keyboard walks them, and their focus frame on the screen."""

from zorp_player import LAYOUT, TWIPS_PER_PIXEL, near


def pixels(twips):
    # As the program rounds: both edges of a control to whole pixels.
    return int(twips / TWIPS_PER_PIXEL + 0.5)


def target_rect(target):
    """(left, top, width, height) in the program's pixels of "Row1".."Row3" or "Slider(h)"."""
    if target.startswith("Row"):
        column = int(target[3:])
        left, top = LAYOUT["column_left"][column - 1], LAYOUT["column_target_top"]
        width, height = LAYOUT["cell"], LAYOUT["column_target_height"]
    else:
        handle = int(target[len("Slider("):-1])
        left, top = LAYOUT["handle_left"][handle - 1], LAYOUT["handle_top"][handle - 1]
        width = height = LAYOUT["cell"]
    x, y = pixels(left), pixels(top)
    return x, y, pixels(left + width) - x, pixels(top + height) - y


class Rows:
    """The rows' positions as the game keeps them, so as to know which handles are shown."""

    def __init__(self):
        self.centre()

    def centre(self):
        self.position = {1: "centre", 2: "centre", 3: "centre"}

    def shown(self, row):
        """The row's shown handles, from the left."""
        return {"centre": [row, row + 3], "right": [row + 3, row + 9],
                "left": [row + 6, row]}[self.position[row]]

    def slide(self, handle):
        row = (handle - 1) % 3 + 1
        pushes_right = handle in (row, row + 6)
        self.position[row] = {("centre", True): "right", ("centre", False): "left",
                              ("left", True): "centre", ("right", False): "centre"}[
                                  (self.position[row], pushes_right)]

    def handles_shown(self):
        return sorted(h for row in (1, 2, 3) for h in self.shown(row))

    def keyboard_order(self):
        """Tab's order: the column targets left to right, then the handles row by row."""
        return (["Row1", "Row2", "Row3"] +
                ["Slider(%d)" % h for row in (1, 2, 3) for h in self.shown(row)])


def frame_on(shot, target, colour, under):
    """Whether the target's top and left edges show the focus frame: two device pixels of dots
    of the colour, every other pair of pixels, over the colour under it."""
    left, top, width, height = target_rect(target)
    scale = shot.scale
    x0, y0 = shot.origin[0] + scale * left, shot.origin[1] + scale * top
    w, h = scale * width, scale * height
    for step in range(2, w - 2):
        expected = colour if step % 4 < 2 else under
        for y in (y0, y0 + 1):
            if not near(shot.image.pixel(x0 + step, y), expected, 0):
                return False
    for step in range(2, h - 2):
        expected = colour if step % 4 < 2 else under
        for x in (x0, x0 + 1):
            if not near(shot.image.pixel(x, y0 + step), expected, 0):
                return False
    return True


def frames_seen(shot, colour, under):
    """The targets that show the focus frame."""
    everything = ["Row1", "Row2", "Row3"] + ["Slider(%d)" % h for h in range(1, 13)]
    return [t for t in everything if frame_on(shot, t, colour, under)]
