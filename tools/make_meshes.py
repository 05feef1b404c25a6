#!/usr/bin/env python3
"""Writes the meshes of the 3D view's anchors and fittings (Wavefront OBJ) and its two concrete
textures into src/view3d/resources/, with the resource file view3d_resources.qrc.

Run by hand after changing a part: python3 tools/make_meshes.py
Only the standard library is used (the PNG writer of make_shell_pictures.py).

Every mesh is a set of closed solids (boxes, prisms, tubes), each face with its normal. Lengths are
centimetres divided by the scale at which the 3D view places the part: 0.33 for the channels, 0.66
for the facade-panel anchor's parts; nuts, bolt heads and the sleeve are at real size, as the bolt
groups use them. Round parts and prisms stand along y; a channel runs along x.

Sizes and where they come from:
- hexagon nuts M12 and M16: width across flats 18 and 24 mm, height 10.8 and 14.8 mm (ISO 4032);
- hexagon bolt heads M10 and M16: width across flats 16 and 24 mm, head height 6.4 and 10 mm (ISO 4017);
- threaded sleeve M12 x 60: bore 12 mm, outer diameter 16 mm, length 60 mm (its name);
- anchor channels 28/15 and 38/17: section width x height in mm from their names, 150 mm long
  (their names), walls 2.3 and 3 mm, slot 12 and 18 mm;
- the facade-panel anchor's parts (embedded part, joint, upper parts): simple shapes of the size of
  a 9 kN anchor, the joint 10.8 cm below and 2.9 cm behind the embedded part as the 3D view places it.
"""
import math
import os
import random

from make_shell_pictures import HERE, Picture

OUT = os.path.join(HERE, "..", "src", "view3d", "resources")


class Mesh:
    def __init__(self, scale):
        self.scale = scale  # the 3D view's scale of the part: lengths are written divided by it
        self.vertices = []
        self.normals = []
        self.faces = []  # (vertex indices, normal index)
        self.part_start = 0  # each solid has corners of its own, so that touching solids stay apart

    def vertex(self, p):
        p = tuple(round(c / self.scale, 5) for c in p)
        if p in self.vertices[self.part_start:]:
            return self.vertices.index(p, self.part_start) + 1
        self.vertices.append(p)
        return len(self.vertices)

    def face(self, points):
        """A flat face through the points, clockwise seen from outside (it is written the other way
        round, as OBJ wants it)."""
        points = points[::-1]
        a, b, c = points[0], points[1], points[2]
        u = [b[i] - a[i] for i in range(3)]
        v = [c[i] - a[i] for i in range(3)]
        n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        length = math.sqrt(sum(x * x for x in n)) or 1.0
        self.normals.append(tuple(round(x / length, 5) for x in n))
        self.faces.append(([self.vertex(p) for p in points], len(self.normals)))

    def prism(self, outline, y0, y1, transform=lambda p: p):
        """A closed prism over a convex outline in the x-z plane (counter-clockwise seen from
        above), from y0 to y1, each point passed through transform."""
        self.part_start = len(self.vertices)
        bottom = [transform((x, y0, z)) for x, z in outline]
        top = [transform((x, y1, z)) for x, z in outline]
        self.face(top[::-1])
        self.face(bottom)
        n = len(outline)
        for i in range(n):
            j = (i + 1) % n
            self.face([bottom[i], top[i], top[j], bottom[j]])

    def tube(self, outer, inner, y0, y1, transform=lambda p: p):
        """A closed ring from y0 to y1 between two outlines of equal point count (both
        counter-clockwise seen from above)."""
        self.part_start = len(self.vertices)
        n = len(outer)
        ob = [transform((x, y0, z)) for x, z in outer]
        ot = [transform((x, y1, z)) for x, z in outer]
        ib = [transform((x, y0, z)) for x, z in inner]
        it = [transform((x, y1, z)) for x, z in inner]
        for i in range(n):
            j = (i + 1) % n
            self.face([ob[i], ot[i], ot[j], ob[j]])  # outside
            self.face([ib[j], it[j], it[i], ib[i]])  # bore
            self.face([ot[i], it[i], it[j], ot[j]])  # top
            self.face([ob[j], ib[j], ib[i], ob[i]])  # bottom

    def box(self, x0, x1, y0, y1, z0, z1):
        self.prism([(x0, z1), (x1, z1), (x1, z0), (x0, z0)], y0, y1)

    def write(self, path):
        with open(path, "w", newline="\n") as f:
            f.write("# made by tools/make_meshes.py; centimetres divided by %.2f\n" % self.scale)
            for v in self.vertices:
                f.write("v %g %g %g\n" % v)
            for n in self.normals:
                f.write("vn %g %g %g\n" % n)
            for indices, n in self.faces:
                f.write("f " + " ".join("%d//%d" % (i, n) for i in indices) + "\n")


def circle(r, n=12, start=0.0):
    # counter-clockwise seen from above (+y): x = cos, z = -sin
    return [(r * math.cos(start + 2 * math.pi * i / n), -r * math.sin(start + 2 * math.pi * i / n)) for i in range(n)]


def hexagon(across_flats, n=12):
    """A hexagon sampled at n points (its corners and points between), for rings with round bores."""
    r = across_flats / 2.0
    points = []
    for i in range(n):
        a = 2 * math.pi * i / n
        # distance of the hexagon's edge from the middle in direction a (flats at 30 deg + k*60)
        k = (a - math.pi / 6) % (math.pi / 3) - math.pi / 6
        d = r / math.cos(k)
        points.append((d * math.cos(a), -d * math.sin(a)))
    return points


def nut(across_flats, height, bore):
    m = Mesh(1.0)
    m.tube(hexagon(across_flats), circle(bore / 2.0), -height / 2.0, height / 2.0)
    return m


def bolt_head(across_flats, height):
    m = Mesh(1.0)
    m.prism(hexagon(across_flats, 6), -height / 2.0, height / 2.0)
    return m


def channel(width, height, wall, slot):
    """An anchor channel along x, 15 cm long, its slot at y = 0 facing down."""
    m = Mesh(0.33)
    x0, x1 = -7.5, 7.5
    w, h, t, s = width / 2.0, height, wall, slot / 2.0
    m.box(x0, x1, h - t, h, -w, w)              # back
    m.box(x0, x1, 0.0, h - t, -w, -w + t)       # sides
    m.box(x0, x1, 0.0, h - t, w - t, w)
    m.box(x0, x1, 0.0, t, -w + t, -s)           # lips beside the slot
    m.box(x0, x1, 0.0, t, s, w - t)
    return m


def along_x(p):
    x, y, z = p
    return (y, -x, z)


def anchor_part(kind):
    m = Mesh(0.66)
    if kind == "Einbauteil":
        m.box(-4.0, 4.0, -6.0, 6.0, -0.5, 0.5)            # plate in the facing layer
        m.prism(circle(1.0), -10.0, -6.0)                 # sleeve towards the joint
    elif kind == "Gelenk":
        m.box(-2.0, 2.0, -2.0, 2.0, -1.5, 1.5)            # joint block
        m.prism(circle(0.75), -3.0, 3.0, along_x)         # its pin, across
    elif kind == "Quenda":
        m.box(-3.0, 3.0, -0.5, 0.5, -4.0, 4.0)            # single upper part: one plate
        m.prism(circle(1.0), -2.0, -0.5)
    elif kind in ("Triangle_Typ1", "Triangle_Typ2"):
        # two-hole upper part: a triangular plate standing across the wall
        def upright(p):
            x, y, z = p
            return (x, z, y)
        m.prism([(-6.0, 0.0), (6.0, 0.0), (0.0, -8.0)][::-1], -0.5, 0.5, upright)
        if kind == "Triangle_Typ2":
            m.box(-6.0, 6.0, 0.0, 1.0, -0.5, 4.0)         # the parapet's flange
    elif kind == "Attika":
        m.box(-3.0, 3.0, -0.5, 0.5, -6.0, 0.0)            # an angle over the parapet
        m.box(-3.0, 3.0, -0.5, 8.0, -6.0, -5.0)
    return m


MESHES = {
    "Einbauteil_9kN": lambda: anchor_part("Einbauteil"),
    "Gelenk_9kN": lambda: anchor_part("Gelenk"),
    "Attika_9kN": lambda: anchor_part("Attika"),
    "Quenda_9kN": lambda: anchor_part("Quenda"),
    "Triangle_Typ1_9kN": lambda: anchor_part("Triangle_Typ1"),
    "Triangle_Typ2_9kN": lambda: anchor_part("Triangle_Typ2"),
    "BoltKopf_M10": lambda: bolt_head(1.6, 0.64),
    "BoltKopf_M16": lambda: bolt_head(2.4, 1.0),
    "Mutter_M16": lambda: nut(2.4, 1.48, 1.6),
    "Mutter_M12": lambda: nut(1.8, 1.08, 1.2),
    "Gewindehulsen_M12_60": lambda: nut_free_tube(),
    "Schiene28_15_150": lambda: channel(2.8, 1.5, 0.23, 1.2),
    "Schiene38_17_150": lambda: channel(3.8, 1.7, 0.3, 1.8),
}


def nut_free_tube():
    m = Mesh(1.0)
    m.tube(circle(0.8), circle(0.6), -3.0, 3.0)
    return m


def concrete(name, ground, grains, size, seed):
    pic = Picture(128, 128, ground)
    rnd = random.Random(seed)
    for _ in range(grains):
        x, y = rnd.randrange(128), rnd.randrange(128)
        shade = rnd.randint(-40, 25)
        colour = tuple(max(0, min(255, c + shade)) for c in ground[:3]) + (255,)
        for dy in range(size):
            for dx in range(size):
                pic.pixels[(y + dy) % 128][(x + dx) % 128] = colour
    pic.save(os.path.join(OUT, name + ".png"))


def main():
    os.makedirs(os.path.join(OUT, "meshes"), exist_ok=True)
    for name, make in MESHES.items():
        make().write(os.path.join(OUT, "meshes", name + ".obj"))
    concrete("Beton_Fein", (200, 200, 196, 255), 2600, 1, 1)
    concrete("Beton_Grob", (165, 166, 168, 255), 900, 3, 2)
    with open(os.path.join(HERE, "..", "src", "view3d", "view3d_resources.qrc"), "w", newline="\n") as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n  <qresource prefix="/view3d">\n')
        for name in list(MESHES) :
            f.write('    <file alias="meshes/%s.obj">resources/meshes/%s.obj</file>\n' % (name, name))
        for name in ("Beton_Fein", "Beton_Grob"):
            f.write('    <file alias="%s.png">resources/%s.png</file>\n' % (name, name))
        f.write("  </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
