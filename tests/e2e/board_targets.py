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


def frame_on(shot, target, colour):
    """Whether the target's top and left edges show the focus frame: two pixels of black and
    white dashes, each twice as long as it is wide, and a pixel of the colour inside them."""
    left, top, width, height = target_rect(target)
    scale = shot.scale
    line, inner = round(2 * scale), max(1, round(scale))
    x0, y0 = shot.origin[0] + scale * left, shot.origin[1] + scale * top
    w, h = scale * width, scale * height

    def dash(along):
        return (0, 0, 0) if along // (2 * line) % 2 == 0 else (255, 255, 255)

    # The top edge from the left corner on; the left edge from under the top edge.
    for step in range(w):
        for d in range(line):
            if not near(shot.image.pixel(x0 + step, y0 + d), dash(step), 0):
                return False
    for step in range(line, h - line):
        for d in range(line):
            if not near(shot.image.pixel(x0 + d, y0 + step), dash(step - line), 0):
                return False
    for step in range(line, w - line):
        for d in range(line, line + inner):
            if not near(shot.image.pixel(x0 + step, y0 + d), colour, 0):
                return False
    for step in range(line, h - line):
        for d in range(line, line + inner):
            if not near(shot.image.pixel(x0 + d, y0 + step), colour, 0):
                return False
    return True


def frames_seen(shot, colour):
    """The targets that show the focus frame, with the font colour inside its dashes."""
    everything = ["Row1", "Row2", "Row3"] + ["Slider(%d)" % h for h in range(1, 13)]
    return [t for t in everything if frame_on(shot, t, colour)]
