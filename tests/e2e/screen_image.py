"""Screenshots of the whole X screen, read pixel by pixel."""

import subprocess


class ScreenImage:
    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self._rgb = rgb

    @classmethod
    def capture(cls, env):
        ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=env,
                             check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             timeout=20).stdout
        return cls.from_ppm(ppm)

    @classmethod
    def from_ppm(cls, data):
        # The header: "P6", width, height, maximum value, each followed by one blank.
        fields = []
        at = 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            start = at
            while not data[at:at + 1].isspace():
                at += 1
            fields.append(data[start:at])
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError("not an 8-bit binary PPM")
        width, height = int(fields[1]), int(fields[2])
        return cls(width, height, data[at + 1:at + 1 + 3 * width * height])

    def to_ppm(self):
        return b"P6\n%d %d\n255\n" % (self.width, self.height) + self._rgb

    def pixel(self, x, y):
        at = 3 * (int(y) * self.width + int(x))
        return tuple(self._rgb[at:at + 3])

    def columns_where(self, left, top, width, height, test):
        """The x of every column of the rectangle holding a pixel that passes test(rgb)."""
        return [x for x in range(int(left), int(left + width))
                if any(test(self.pixel(x, y)) for y in range(int(top), int(top + height)))]

    def region(self, left, top, width, height):
        """The rectangle's pixels, to tell whether two screenshots show the same there."""
        return [self.pixel(x, y) for y in range(int(top), int(top + height))
                for x in range(int(left), int(left + width))]
