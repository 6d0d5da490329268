"""A minimal X11 client over the display's local socket.

Without a window manager nothing turns a click on a close box into the
WM_DELETE_WINDOW message, and no Debian tool sends it by itself, so this
client sends it the way a window manager does. It also watches the root
window's children being created, mapped and unmapped, which shows in what
order the program puts its windows on the screen, and reads the pointer's
cursor image, which no screenshot shows.
"""

import select
import socket
import struct
import time

CREATE_NOTIFY = 16
UNMAP_NOTIFY = 18
MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


def _pad(length):
    return (4 - length % 4) % 4


class XConnection:
    """One connection to an X server that needs no authorisation (a bare Xvfb)."""

    def __init__(self, display_number):
        self._socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._socket.connect("/tmp/.X11-unix/X%d" % display_number)
        self._buffer = b""
        self._events = []
        # Little-endian byte order, protocol 11.0, no authorisation.
        self._socket.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        head = self._read(8)
        if head[0] != 1:
            raise RuntimeError("the X server refused the connection")
        (extra_words,) = struct.unpack_from("<H", head, 6)
        setup = self._read(extra_words * 4)
        vendor_length, _, _, format_count = struct.unpack_from("<HHBB", setup, 16)
        screens = 32 + vendor_length + _pad(vendor_length) + 8 * format_count
        (self.root,) = struct.unpack_from("<I", setup, screens)

    def close(self):
        self._socket.close()

    def _read(self, count, timeout=10.0):
        deadline = time.monotonic() + timeout
        while len(self._buffer) < count:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self._socket], [], [], left)[0]:
                raise TimeoutError("no answer from the X server")
            chunk = self._socket.recv(65536)
            if not chunk:
                raise ConnectionError("the X server closed the connection")
            self._buffer += chunk
        data, self._buffer = self._buffer[:count], self._buffer[count:]
        return data

    def _packet(self, timeout=10.0):
        packet = self._read(32, timeout)
        if packet[0] == 1:  # a reply may carry more than 32 bytes
            (more,) = struct.unpack_from("<I", packet, 4)
            packet += self._read(more * 4, timeout)
        return packet

    def _reply(self):
        """The next reply; events that come first are kept for next_event."""
        while True:
            packet = self._packet()
            if packet[0] == 1:
                return packet
            if packet[0] == 0:
                raise RuntimeError("X error %d" % packet[1])
            self._events.append(packet)

    def sync(self):
        """Waits until the server has handled every request sent so far."""
        self._socket.sendall(struct.pack("<BxH", 43, 1))  # GetInputFocus
        self._reply()

    def intern_atom(self, name):
        data = name.encode("ascii")
        words = 2 + (len(data) + _pad(len(data))) // 4
        request = struct.pack("<BBHHxx", 16, 0, words, len(data)) + data + b"\0" * _pad(len(data))
        self._socket.sendall(request)
        (atom,) = struct.unpack_from("<I", self._reply(), 8)
        return atom

    def request_close(self, window):
        """Sends the close request a window manager sends when the close box is clicked."""
        protocols = self.intern_atom("WM_PROTOCOLS")
        delete = self.intern_atom("WM_DELETE_WINDOW")
        event = struct.pack("<BBHII5I", 33, 32, 0, window, protocols, delete, 0, 0, 0, 0)
        self._socket.sendall(struct.pack("<BBHII", 25, 0, 11, window, 0) + event)
        self.sync()

    def cursor_image(self):
        """(width, height, hot spot, ARGB pixels row by row) of the cursor now on the screen."""
        name = b"XFIXES"
        self._socket.sendall(struct.pack("<BxHHxx", 98, 2 + (len(name) + _pad(len(name))) // 4,
                                         len(name)) + name + b"\0" * _pad(len(name)))
        reply = self._reply()
        if not reply[8]:
            raise RuntimeError("the X server has no XFIXES extension")
        major = reply[9]
        # The extension answers only a client that told it its version first.
        self._socket.sendall(struct.pack("<BBHII", major, 0, 3, 4, 0))
        self._reply()
        self._socket.sendall(struct.pack("<BBH", major, 4, 1))  # GetCursorImage
        reply = self._reply()
        width, height, hot_x, hot_y = struct.unpack_from("<HHHH", reply, 12)
        pixels = struct.unpack_from("<%dI" % (width * height), reply, 32)
        return width, height, (hot_x, hot_y), pixels

    def watch_root_children(self):
        """From now on next_event reports windows created, mapped and unmapped on the screen."""
        self._socket.sendall(
            struct.pack("<BxHIII", 2, 4, self.root, 0x800, SUBSTRUCTURE_NOTIFY_MASK))
        self.sync()

    def next_event(self, timeout):
        """(kind, window) of the next structure event, or None when none comes in time."""
        deadline = time.monotonic() + timeout
        while True:
            if self._events:
                packet = self._events.pop(0)
            else:
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                try:
                    packet = self._packet(left)
                except TimeoutError:
                    return None
            kind = packet[0] & 0x7F
            if kind in (CREATE_NOTIFY, MAP_NOTIFY, UNMAP_NOTIFY):
                (window,) = struct.unpack_from("<I", packet, 8)
                return kind, window
