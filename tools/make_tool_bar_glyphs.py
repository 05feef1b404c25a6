#!/usr/bin/env python3
"""Draws the glyphs of the main window's buttons (our own simple pictograms) into
src/shell/resources/glyphs/, under the resource names the window loads them by.

Run by hand after changing a drawing: python3 tools/make_tool_bar_glyphs.py
Only the standard library is used (the PNG writer of make_shell_pictures.py).
"""
import math
import os

from make_shell_pictures import ANCHOR, BEARING, FACING, HERE, INSULATION, NAVY, WHITE, Picture

OUT = os.path.join(HERE, "..", "src", "shell", "resources", "glyphs")

INK = (40, 48, 60, 255)
BLUE = (40, 110, 190, 255)
GREEN = (40, 150, 70, 255)
RED = (200, 40, 40, 255)
PAPER = (250, 250, 250, 255)
YELLOW = (240, 190, 50, 255)
GREY = (140, 144, 150, 255)


class Glyph(Picture):
    def __init__(self, size=32):
        super().__init__(size, size)

    def line(self, xa, ya, xb, yb, width, colour):
        self.thick_line(xa, ya, xb, yb, width / 2.0, colour)

    def polyline(self, points, width, colour, closed=False):
        pairs = list(zip(points, points[1:] + (points[:1] if closed else [])))
        for (xa, ya), (xb, yb) in pairs:
            self.line(xa, ya, xb, yb, width, colour)

    def fill_polygon(self, points, colour, samples=3):
        for y in range(self.height):
            for x in range(self.width):
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        if inside(points, x + (sx + 0.5) / samples, y + (sy + 0.5) / samples):
                            hits += 1
                if hits:
                    self.blend(x, y, colour, hits / (samples * samples))

    def disc(self, cx, cy, r, colour):
        self.fill_polygon([(cx + r * math.cos(a / 24 * 2 * math.pi), cy + r * math.sin(a / 24 * 2 * math.pi))
                           for a in range(24)], colour)

    def ring(self, cx, cy, r, width, colour, start=0.0, end=360.0):
        steps = 32
        pts = [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
                cy + r * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]
        self.polyline(pts, width, colour)


def inside(points, x, y):
    result = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def page(g, x0=7, y0=3, x1=25, y1=29):
    g.fill_polygon([(x0, y0), (x1 - 6, y0), (x1, y0 + 6), (x1, y1), (x0, y1)], PAPER)
    g.polyline([(x0, y0), (x1 - 6, y0), (x1, y0 + 6), (x1, y1), (x0, y1)], 1.6, INK, closed=True)
    g.polyline([(x1 - 6, y0), (x1 - 6, y0 + 6), (x1, y0 + 6)], 1.2, INK)


def disk(g):
    g.fill_polygon([(4, 4), (24, 4), (28, 8), (28, 28), (4, 28)], BLUE)
    g.rect(9, 4, 22, 12, PAPER)
    g.rect(18, 5, 21, 11, INK)
    g.rect(8, 17, 24, 28, PAPER)
    g.line(10, 21, 22, 21, 1.2, GREY)
    g.line(10, 24, 22, 24, 1.2, GREY)


def arrow(g, xa, ya, xb, yb, colour, width=3.0, head=6.0):
    g.line(xa, ya, xb, yb, width, colour)
    angle = math.atan2(yb - ya, xb - xa)
    left = (xb - head * math.cos(angle - 0.6), yb - head * math.sin(angle - 0.6))
    right = (xb - head * math.cos(angle + 0.6), yb - head * math.sin(angle + 0.6))
    g.fill_polygon([(xb + math.cos(angle), yb + math.sin(angle)), left, right], colour)


def draw_new(g):
    page(g)
    g.line(20, 20, 28, 20, 3, GREEN)
    g.line(24, 16, 24, 24, 3, GREEN)


def draw_open(g):
    g.fill_polygon([(3, 8), (12, 8), (14, 11), (26, 11), (26, 27), (3, 27)], YELLOW)
    g.fill_polygon([(7, 15), (30, 15), (26, 27), (3, 27)], (250, 215, 100, 255))
    g.polyline([(3, 8), (12, 8), (14, 11), (26, 11), (26, 15)], 1.4, INK)
    g.polyline([(7, 15), (30, 15), (26, 27), (3, 27), (3, 8)], 1.4, INK)


def draw_save(g):
    disk(g)


def draw_saveas(g):
    disk(g)
    g.line(16, 28, 29, 15, 4, YELLOW)
    g.line(16, 28, 18, 26, 4, INK)


def draw_calculate(g):
    g.fill_polygon([(6, 3), (26, 3), (26, 29), (6, 29)], BLUE)
    g.rect(9, 6, 23, 12, (200, 230, 200, 255))
    for row in range(3):
        for col in range(3):
            g.rect(9 + col * 5, 15 + row * 5, 12 + col * 5, 18 + row * 5, PAPER)


def draw_print(g):
    g.rect(9, 3, 23, 12, PAPER)
    g.polyline([(9, 12), (9, 3), (23, 3), (23, 12)], 1.4, INK)
    g.fill_polygon([(3, 12), (29, 12), (29, 23), (3, 23)], GREY)
    g.rect(9, 19, 23, 29, PAPER)
    g.polyline([(9, 19), (9, 29), (23, 29), (23, 19)], 1.4, INK)
    g.disc(25, 16, 1.5, GREEN)


def draw_docs(g):
    page(g, 4, 3, 20, 25)
    page(g, 11, 7, 27, 29)
    for y in (14, 18, 22, 26):
        g.line(14, y, 24, y, 1.2, GREY)


def draw_cad(g):
    g.fill_polygon([(4, 28), (4, 6), (26, 28)], (230, 230, 230, 255))
    g.polyline([(4, 28), (4, 6), (26, 28)], 2, BLUE, closed=True)
    g.polyline([(9, 23), (9, 17), (15, 23)], 1.4, BLUE, closed=True)
    g.line(14, 4, 28, 18, 2, RED)


def draw_settings(g):
    for i in range(8):
        a = i * math.pi / 4
        g.line(16 + 9 * math.cos(a), 16 + 9 * math.sin(a), 16 + 13 * math.cos(a), 16 + 13 * math.sin(a), 4.5, GREY)
    g.disc(16, 16, 10, GREY)
    g.disc(16, 16, 4, PAPER)


def draw_update(g):
    g.ring(16, 16, 11, 3, GREEN, 200, 470)
    end = math.radians(470)
    tip = (16 + 11 * math.cos(end), 16 + 11 * math.sin(end))
    g.fill_polygon([(tip[0] - 5, tip[1] - 3), (tip[0] + 5, tip[1] - 3), (tip[0], tip[1] + 4)], GREEN)


def draw_info(g):
    g.disc(16, 16, 13, BLUE)
    g.disc(16, 9, 2.2, WHITE)
    g.rect(14, 13, 18, 25, WHITE)


def draw_help(g):
    g.disc(16, 16, 13, GREEN)
    g.ring(16, 12, 4.5, 3, WHITE, 180, 405)
    g.line(16 + 4.5 * math.cos(math.radians(405)), 12 + 4.5 * math.sin(math.radians(405)), 16, 19, 3, WHITE)
    g.disc(16, 23.5, 1.8, WHITE)


def draw_web(g):
    g.disc(16, 16, 13, (120, 180, 230, 255))
    g.ring(16, 16, 13, 1.6, NAVY)
    g.ring(16, 16, 5.5, 1.4, NAVY, -90, 270)
    g.line(3, 16, 29, 16, 1.4, NAVY)
    g.line(16, 3, 16, 29, 1.4, NAVY)
    g.line(5, 10, 27, 10, 1.2, NAVY)
    g.line(5, 22, 27, 22, 1.2, NAVY)


def draw_exit(g):
    g.fill_polygon([(5, 3), (19, 3), (19, 29), (5, 29)], (160, 110, 70, 255))
    g.disc(16, 16, 1.3, YELLOW)
    arrow(g, 14, 16, 29, 16, RED)


def draw_zoom(g, plus):
    g.ring(13, 13, 9, 3, INK)
    g.line(19, 19, 28, 28, 4.5, INK)
    g.line(9, 13, 17, 13, 2.5, INK)
    if plus:
        g.line(13, 9, 13, 17, 2.5, INK)


def draw_dxf(g):
    page(g)
    g.line(10, 22, 22, 10, 1.6, BLUE)
    g.rect(9, 21, 12, 24, RED)
    g.rect(20, 9, 23, 12, RED)


def draw_expand(g):
    arrow(g, 16, 16, 4, 4, INK, 2.5, 6)
    arrow(g, 16, 16, 28, 28, INK, 2.5, 6)


def draw_collapse(g):
    arrow(g, 4, 4, 13, 13, INK, 2.5, 6)
    arrow(g, 28, 28, 19, 19, INK, 2.5, 6)


def slab(g, front):
    """The three layers of the panel: seen from the front, from above or from the side."""
    if front == "front":
        g.rect(4, 4, 28, 28, FACING)
        g.polyline([(4, 4), (28, 4), (28, 28), (4, 28)], 1.5, INK, closed=True)
        g.rect(10, 10, 16, 18, WHITE)
    elif front == "top":
        g.rect(3, 10, 29, 14, FACING)
        g.rect(3, 14, 29, 18, INSULATION)
        g.rect(3, 18, 29, 24, BEARING)
        arrow(g, 16, 2, 16, 9, RED, 2, 4)
    else:
        g.rect(8, 3, 12, 29, FACING)
        g.rect(12, 3, 16, 29, INSULATION)
        g.rect(16, 3, 22, 29, BEARING)
        arrow(g, 30, 16, 24, 16, RED, 2, 4)


def draw_transparent(g):
    g.rect(4, 4, 22, 22, (150, 152, 156, 120))
    g.rect(10, 10, 28, 28, (200, 200, 196, 160))
    g.polyline([(4, 4), (22, 4), (22, 22), (4, 22)], 1.2, INK, closed=True)
    g.polyline([(10, 10), (28, 10), (28, 28), (10, 28)], 1.2, INK, closed=True)


def draw_2d(g):
    g.rect(4, 8, 28, 26, FACING)
    g.polyline([(4, 8), (28, 8), (28, 26), (4, 26)], 1.5, INK, closed=True)
    g.line(8, 22, 24, 22, 1.2, BLUE)
    g.line(8, 20, 8, 24, 1.2, BLUE)
    g.line(24, 20, 24, 24, 1.2, BLUE)


def panel(g):
    """The facing layer seen from the front, as the panel editor's item buttons show it."""
    g.rect(3, 5, 29, 27, FACING)
    g.polyline([(3, 5), (29, 5), (29, 27), (3, 27)], 1.5, RED, closed=True)


def draw_standard_input(g):
    panel(g)
    g.line(3, 30, 29, 30, 1.2, BLUE)
    g.line(3, 28, 3, 32, 1.2, BLUE)
    g.line(29, 28, 29, 32, 1.2, BLUE)


def draw_polygon_input(g):
    outline = [(3, 27), (3, 12), (12, 4), (29, 9), (29, 27), (18, 27), (18, 20), (12, 20), (12, 27)]
    g.fill_polygon(outline, FACING)
    g.polyline(outline, 1.5, RED, closed=True)
    for x, y in outline:
        g.disc(x, y, 1.8, BLUE)


def draw_gable(g, colour):
    outline = [(3, 28), (3, 14), (16, 4), (29, 14), (29, 28)]
    g.fill_polygon(outline, FACING)
    g.polyline(outline, 2.5, colour, closed=True)
    g.line(16, 6, 16, 28, 1.0, GREY)


def draw_rect_opening(g):
    panel(g)
    g.rect(9, 10, 21, 22, WHITE)
    g.polyline([(9, 10), (21, 10), (21, 22), (9, 22)], 1.5, BLUE, closed=True)


def draw_round_opening(g):
    panel(g)
    g.disc(16, 16, 7, WHITE)
    g.ring(16, 16, 7, 1.5, BLUE)


def draw_polygon_opening(g):
    panel(g)
    hole = [(9, 22), (8, 13), (16, 9), (24, 14), (20, 22)]
    g.fill_polygon(hole, WHITE)
    g.polyline(hole, 1.5, BLUE, closed=True)


def draw_reinforcement(g):
    panel(g)
    g.rect(8, 11, 24, 21, BEARING)
    g.polyline([(8, 11), (24, 11), (24, 21), (8, 21)], 1.5, INK, closed=True)
    for x in (11, 15, 19):
        g.line(x, 21, x + 5, 11, 1.0, INK)


def draw_3d_view(g):
    g.fill_polygon([(4, 11), (20, 11), (20, 28), (4, 28)], FACING)
    g.fill_polygon([(4, 11), (12, 4), (28, 4), (20, 11)], INSULATION)
    g.fill_polygon([(20, 11), (28, 4), (28, 21), (20, 28)], BEARING)
    g.polyline([(4, 11), (20, 11), (20, 28), (4, 28)], 1.2, INK, closed=True)
    g.polyline([(4, 11), (12, 4), (28, 4), (28, 21), (20, 28)], 1.2, INK)
    g.line(20, 11, 28, 4, 1.2, INK)


def flag(g, language, size):
    w, h = size, size * 2 // 3
    top = (size - h) // 2
    if language == "DE":
        g.rect(0, top, w, top + h // 3, (0, 0, 0, 255))
        g.rect(0, top + h // 3, w, top + 2 * h // 3, (221, 0, 0, 255))
        g.rect(0, top + 2 * h // 3, w, top + h, (255, 206, 0, 255))
    elif language == "EN":
        g.rect(0, top, w, top + h, (1, 33, 105, 255))
        g.line(0, top, w, top + h, size / 6, WHITE)
        g.line(0, top + h, w, top, size / 6, WHITE)
        g.line(0, top, w, top + h, size / 14, (200, 16, 46, 255))
        g.line(0, top + h, w, top, size / 14, (200, 16, 46, 255))
        g.rect(w * 0.4, top, w * 0.6, top + h, WHITE)
        g.rect(0, top + h * 0.35, w, top + h * 0.65, WHITE)
        g.rect(w * 0.44, top, w * 0.56, top + h, (200, 16, 46, 255))
        g.rect(0, top + h * 0.41, w, top + h * 0.59, (200, 16, 46, 255))
    else:
        g.rect(0, top, w, top + h, (222, 41, 16, 255))
        cx, cy, r = w * 0.22, top + h * 0.3, h * 0.2
        g.fill_polygon([(cx + (r if i % 2 == 0 else r * 0.4) * math.cos(-math.pi / 2 + i * math.pi / 5),
                         cy + (r if i % 2 == 0 else r * 0.4) * math.sin(-math.pi / 2 + i * math.pi / 5))
                        for i in range(10)], (255, 222, 0, 255))


# ---- The print preview's tool bar ----

def draw_print_choice(g):
    draw_print(g)
    g.disc(25, 7, 6, BLUE)
    for y in (5, 7.5, 10):
        g.line(22, y, 28, y, 1.0, PAPER)


def draw_pdf(g):
    page(g, 5, 2, 23, 28)
    g.rect(9, 15, 29, 25, RED)
    for x in (12, 18, 24):
        g.line(x, 17, x, 23, 2.0, PAPER)
    g.line(12, 17, 15, 17, 2.0, PAPER)
    g.line(12, 20, 15, 20, 2.0, PAPER)
    g.line(24, 17, 27, 17, 2.0, PAPER)
    g.line(24, 20, 26, 20, 2.0, PAPER)


def draw_whole_page(g):
    g.polyline([(3, 3), (29, 3), (29, 29), (3, 29)], 1.2, GREY, closed=True)
    page(g, 9, 5, 23, 27)


def draw_page_width(g):
    page(g, 8, 3, 24, 29)
    arrow(g, 16, 16, 3, 16, BLUE, 2.5, 5.0)
    arrow(g, 16, 16, 29, 16, BLUE, 2.5, 5.0)


def draw_actual_size(g):
    page(g, 7, 3, 25, 29)
    for x in (12, 20):
        g.line(x, 12, x, 24, 2.5, INK)
    g.disc(16, 15, 1.2, INK)
    g.disc(16, 21, 1.2, INK)


def draw_page_arrow(g, towards):
    if towards < 0:
        arrow(g, 27, 16, 5, 16, BLUE, 4.0, 9.0)
    else:
        arrow(g, 5, 16, 27, 16, BLUE, 4.0, 9.0)


DRAWINGS = {
    "01_new_KOR": draw_new,
    "02_open_KOR": draw_open,
    "03_save_KOR": draw_save,
    "04_saveas_KOR": draw_saveas,
    "05_calculate_KOR": draw_calculate,
    "06_print_KOR": draw_print,
    "07_docs_KOR": draw_docs,
    "08_cad_KOR": draw_cad,
    "09_settings_KOR": draw_settings,
    "11_update_KOR": draw_update,
    "12_info_KOR": draw_info,
    "13_help_KOR": draw_help,
    "14_web_KOR": draw_web,
    "15_exitapp_KOR": draw_exit,
    "zoomin": lambda g: draw_zoom(g, True),
    "zoomout": lambda g: draw_zoom(g, False),
    "dxf": draw_dxf,
    "expand": draw_expand,
    "collapse": draw_collapse,
    "3D_vorne": lambda g: slab(g, "front"),
    "3D_oben": lambda g: slab(g, "top"),
    "3D_seite": lambda g: slab(g, "side"),
    "3D_transporent": draw_transparent,
    "2D_ansicht": draw_2d,
    "2D_standart": draw_standard_input,
    "2D_polygon": draw_polygon_input,
    "TS": lambda g: draw_gable(g, BLUE),
    "VS": lambda g: draw_gable(g, RED),
    "QudratWin": draw_rect_opening,
    "KreisWin": draw_round_opening,
    "PolygonWin": draw_polygon_opening,
    "QudratWinG": draw_reinforcement,
    "3D_ansicht": draw_3d_view,
    "ausgabe_druck": draw_print,
    "ausgabe_druck_extra": draw_print_choice,
    "pdf_druck": draw_pdf,
    "pagesetup1_druck": draw_whole_page,
    "pagesetup2_druck": draw_page_width,
    "pagesetup3_druck": draw_actual_size,
    "zoomin_druck": lambda g: draw_zoom(g, True),
    "zoomout_druck": lambda g: draw_zoom(g, False),
    "arrow_left_druck": lambda g: draw_page_arrow(g, -1),
    "arrow_right_druck": lambda g: draw_page_arrow(g, 1),
    "exit_druck": draw_exit,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, draw in DRAWINGS.items():
        g = Glyph(32)
        draw(g)
        g.save(os.path.join(OUT, name + ".png"))
    for language in ("DE", "EN", "CH"):
        g = Glyph(24)
        flag(g, language, 24)
        g.save(os.path.join(OUT, language + "_Flag24x24.png"))
    # The resource list of the shell library.
    names = sorted(os.listdir(OUT))
    with open(os.path.join(HERE, "..", "src", "shell", "shell_glyphs.qrc"), "w") as qrc:
        qrc.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n  <qresource prefix="/rdtq/glyphs">\n')
        for name in names:
            qrc.write('    <file alias="%s">resources/glyphs/%s</file>\n' % (name, name))
        qrc.write("  </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
