#!/usr/bin/env python3
"""Draws the program's icon and logo (our own simple artwork) into src/shell/resources/.

Run by hand after changing the drawing: python3 tools/make_shell_pictures.py
Only the standard library is used (zlib for the PNG stream).
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "src", "shell", "resources")

FACING = (200, 200, 196, 255)        # facing layer, light concrete
INSULATION = (240, 200, 60, 255)     # insulation, yellow
BEARING = (150, 152, 156, 255)       # load-bearing layer, dark concrete
ANCHOR = (200, 30, 40, 255)          # the anchor, red
NAVY = (20, 45, 90, 255)
WHITE = (255, 255, 255, 255)

# 5 x 7 capitals for the logo text, one string per row.
GLYPHS = {
    "K": ["X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"],
    "O": [".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "R": ["XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"],
    "V": ["X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."],
    "E": ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"],
    "S": [".XXXX", "X....", "X....", ".XXX.", "....X", "....X", "XXXX."],
    "T": ["XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."],
    "A": [".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"],
    "D": ["XXXX.", "X...X", "X...X", "X...X", "X...X", "X...X", "XXXX."],
    "Q": [".XXX.", "X...X", "X...X", "X...X", "X.X.X", "X..X.", ".XX.X"],
    "-": [".....", ".....", ".....", "XXXXX", ".....", ".....", "....."],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
}


class Picture:
    def __init__(self, width, height, colour=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.pixels = [[colour] * width for _ in range(height)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, int(y0)), min(self.height, int(y1))):
            row = self.pixels[y]
            for x in range(max(0, int(x0)), min(self.width, int(x1))):
                row[x] = colour

    def thick_line(self, xa, ya, xb, yb, half_width, colour, samples=4):
        """Anti-aliased straight bar from (xa, ya) to (xb, yb)."""
        dx, dy = xb - xa, yb - ya
        length2 = dx * dx + dy * dy
        for y in range(self.height):
            for x in range(self.width):
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        px = x + (sx + 0.5) / samples
                        py = y + (sy + 0.5) / samples
                        t = max(0.0, min(1.0, ((px - xa) * dx + (py - ya) * dy) / length2))
                        qx, qy = xa + t * dx - px, ya + t * dy - py
                        if qx * qx + qy * qy <= half_width * half_width:
                            hits += 1
                if hits:
                    self.blend(x, y, colour, hits / (samples * samples))

    def blend(self, x, y, colour, alpha):
        old = self.pixels[y][x]
        a = alpha * colour[3] / 255.0
        out_a = a + old[3] / 255.0 * (1 - a)
        if out_a <= 0:
            return
        mixed = tuple(
            int(round((colour[i] * a + old[i] * old[3] / 255.0 * (1 - a)) / out_a)) for i in range(3))
        self.pixels[y][x] = mixed + (int(round(out_a * 255)),)

    def text(self, x, y, text, scale, colour):
        for ch in text:
            glyph = GLYPHS[ch]
            for gy, row in enumerate(glyph):
                for gx, cell in enumerate(row):
                    if cell == "X":
                        self.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale,
                                  y + (gy + 1) * scale, colour)
            x += 6 * scale

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                    chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def draw_panel(pic, x, y, size):
    """A sandwich panel seen edge-on with an anchor crossing the insulation."""
    s = size / 64.0
    pic.rect(x + 6 * s, y + 4 * s, x + 20 * s, y + 60 * s, FACING)
    pic.rect(x + 20 * s, y + 4 * s, x + 36 * s, y + 60 * s, INSULATION)
    pic.rect(x + 36 * s, y + 4 * s, x + 58 * s, y + 60 * s, BEARING)
    pic.thick_line(x + 12 * s, y + 46 * s, x + 50 * s, y + 18 * s, 3.2 * s, ANCHOR)
    pic.thick_line(x + 12 * s, y + 18 * s, x + 50 * s, y + 46 * s, 3.2 * s, ANCHOR)


def main():
    os.makedirs(OUT, exist_ok=True)
    icon = Picture(64, 64)
    draw_panel(icon, 0, 0, 64)
    icon.save(os.path.join(OUT, "Korvesta_Icon.png"))

    logo = Picture(199, 42, NAVY)
    draw_panel(logo, 4, 3, 36)
    logo.text(46, 7, "KORVESTA", 2, WHITE)
    logo.text(46, 27, "RDTQ", 1, INSULATION)
    logo.save(os.path.join(OUT, "Korvesta_Logo.png"))


if __name__ == "__main__":
    main()
