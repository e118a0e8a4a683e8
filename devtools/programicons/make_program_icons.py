#!/usr/bin/env python3
"""Writes the two pictures of the program icons folder that are enhanced
metafiles: "folder.emf" (a folder in the picture browser) and "nosymbol.emf"
(the choice of no symbol in the symbol chooser).

    devtools/programicons/make_program_icons.py quillpage/data/img

The pictures are drawn from a few records only (pens, brushes, polygons, an
ellipse, lines), in logical units equal to the frame's, 0..1000."""

import struct
import sys
from pathlib import Path


def colorref(rgb):
    r, g, b = (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF
    return r | (g << 8) | (b << 16)


class Emf:
    def __init__(self):
        self.records = []
        self.handles = 1  # handle 0 is the metafile itself

    def _add(self, kind, payload):
        self.records.append(struct.pack("<II", kind, 8 + len(payload)) + payload)

    def pen(self, rgb, width):
        h = self.handles
        self.handles += 1
        self._add(38, struct.pack("<IIiiI", h, 0, width, 0, colorref(rgb)))
        return h

    def brush(self, rgb):
        h = self.handles
        self.handles += 1
        self._add(39, struct.pack("<IIII", h, 0, colorref(rgb), 0))
        return h

    def select(self, handle):
        self._add(37, struct.pack("<I", handle))

    def polygon(self, points):
        xs = [x for x, _ in points]
        ys = [y for _, y in points]
        body = struct.pack("<iiiiI", min(xs), min(ys), max(xs), max(ys), len(points))
        body += b"".join(struct.pack("<hh", x, y) for x, y in points)
        self._add(86, body)

    def ellipse(self, left, top, right, bottom):
        self._add(42, struct.pack("<iiii", left, top, right, bottom))

    def line(self, x0, y0, x1, y1):
        self._add(27, struct.pack("<ii", x0, y0))
        self._add(54, struct.pack("<ii", x1, y1))

    def bytes(self, size=1000):
        self._add(14, struct.pack("<III", 0, 16, 20))
        body = b"".join(self.records)
        records = len(self.records) + 1
        total = 88 + len(body)
        header = struct.pack("<II", 1, 88)
        header += struct.pack("<iiii", 0, 0, size, size)  # bounds
        header += struct.pack("<iiii", 0, 0, size, size)  # frame
        header += struct.pack("<IIIIHHIIIiiii", 0x464D4520, 0x10000, total, records, self.handles, 0,
                              0, 0, 0, 1024, 768, 320, 240)
        assert len(header) == 88
        return header + body


def folder():
    emf = Emf()
    emf.select(emf.pen(0x8A6414, 24))
    emf.select(emf.brush(0xE8B84A))
    # The back with its tab, then the front leaf a little lower.
    emf.polygon([(80, 220), (380, 220), (450, 300), (920, 300), (920, 820), (80, 820)])
    emf.select(emf.brush(0xF6D37A))
    emf.polygon([(80, 400), (920, 400), (920, 820), (80, 820)])
    return emf.bytes()


def no_symbol():
    emf = Emf()
    emf.select(emf.pen(0x9A9A9A, 60))
    emf.select(emf.brush(0xFFFFFF))
    emf.ellipse(150, 150, 850, 850)
    emf.line(290, 710, 710, 290)
    return emf.bytes()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    (out / "folder.emf").write_bytes(folder())
    (out / "nosymbol.emf").write_bytes(no_symbol())


if __name__ == "__main__":
    main()
