#!/usr/bin/env python3
"""Writes the built-in furniture symbols: one ASCII DXF per symbol, in millimetres,
drawn with lines, arcs, circles, polylines and ellipses, plus config.xml listing them.

    python3 tools/make_innersymbols.py [output folder]   (default: data/innersymbol)

Every drawing is a top view with y pointing up; the side that stands against a wall
is at the top (largest y).
"""

import math
import os
import sys


class Drawing:
    """Collects DXF entities; shapes are placed through a stack of transforms."""

    def __init__(self):
        self.entities = []
        self.frames = [(0.0, 0.0, 0.0)]  # (dx, dy, degrees)

    # --- placement -------------------------------------------------------
    def push(self, dx=0.0, dy=0.0, degrees=0.0):
        px, py, pr = self.frames[-1]
        ox, oy = self._rotate(dx, dy, pr)
        self.frames.append((px + ox, py + oy, pr + degrees))

    def pop(self):
        self.frames.pop()

    @staticmethod
    def _rotate(x, y, degrees):
        r = math.radians(degrees)
        c, s = math.cos(r), math.sin(r)
        return x * c - y * s, x * s + y * c

    def _pt(self, x, y):
        dx, dy, r = self.frames[-1]
        rx, ry = self._rotate(x, y, r)
        return rx + dx, ry + dy

    def _angle(self, degrees):
        return (degrees + self.frames[-1][2]) % 360.0

    # --- primitives ------------------------------------------------------
    def line(self, x1, y1, x2, y2):
        a, b = self._pt(x1, y1), self._pt(x2, y2)
        self.entities.append(("LINE", [(10, a[0]), (20, a[1]), (30, 0), (11, b[0]), (21, b[1]), (31, 0)]))

    def circle(self, cx, cy, r):
        c = self._pt(cx, cy)
        self.entities.append(("CIRCLE", [(10, c[0]), (20, c[1]), (30, 0), (40, r)]))

    def arc(self, cx, cy, r, a1, a2):
        c = self._pt(cx, cy)
        self.entities.append(("ARC", [(10, c[0]), (20, c[1]), (30, 0), (40, r),
                                      (50, self._angle(a1)), (51, self._angle(a2))]))

    def polyline(self, points, closed=False):
        pts = [self._pt(x, y) for x, y in points]
        groups = [(90, len(pts)), (70, 1 if closed else 0)]
        for x, y in pts:
            groups += [(10, x), (20, y)]
        self.entities.append(("LWPOLYLINE", groups))

    def ellipse(self, cx, cy, a, b, degrees=0.0, t1=0.0, t2=2 * math.pi):
        """Axis a along `degrees`, axis b across; t1..t2 are parameter angles in radians."""
        c = self._pt(cx, cy)
        mx, my = self._rotate(a * math.cos(math.radians(degrees)), a * math.sin(math.radians(degrees)),
                              self.frames[-1][2])
        self.entities.append(("ELLIPSE", [(10, c[0]), (20, c[1]), (30, 0), (11, mx), (21, my), (31, 0),
                                          (40, b / a), (41, t1), (42, t2)]))

    # --- compound shapes ---------------------------------------------------
    def rect(self, x, y, w, h):
        self.polyline([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], closed=True)

    def rounded_rect(self, x, y, w, h, r):
        r = min(r, w / 2, h / 2)
        self.line(x + r, y, x + w - r, y)
        self.line(x + w, y + r, x + w, y + h - r)
        self.line(x + w - r, y + h, x + r, y + h)
        self.line(x, y + h - r, x, y + r)
        self.arc(x + w - r, y + r, r, 270, 360)
        self.arc(x + w - r, y + h - r, r, 0, 90)
        self.arc(x + r, y + h - r, r, 90, 180)
        self.arc(x + r, y + r, r, 180, 270)

    # --- output ------------------------------------------------------------
    def dxf(self):
        out = ["999", "Kavudor built-in symbol", "0", "SECTION", "2", "HEADER",
               "9", "$ACADVER", "1", "AC1015", "9", "$INSUNITS", "70", "4", "0", "ENDSEC",
               "0", "SECTION", "2", "ENTITIES"]
        for kind, groups in self.entities:
            out += ["0", kind, "8", "0"]
            if kind == "LWPOLYLINE":
                out += ["100", "AcDbEntity", "100", "AcDbPolyline"]
            if kind == "ELLIPSE":
                out += ["100", "AcDbEntity", "100", "AcDbEllipse"]
            for code, value in groups:
                out += [str(code), fmt(value)]
        out += ["0", "ENDSEC", "0", "EOF"]
        return "\n".join(out) + "\n"


def fmt(value):
    if isinstance(value, int):
        return str(value)
    text = "%.6f" % value
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


# ---------------------------------------------------------------------------
# The symbols
# ---------------------------------------------------------------------------

def pillow(d, x, y, w, h):
    d.rounded_rect(x, y, w, h, 60)
    d.line(x + 40, y + h / 2, x + w - 40, y + h / 2)


def bed(d, width, pillows):
    length = 2000
    d.rect(0, 0, width, length)                       # frame
    d.rect(0, length - 80, width, 80)                 # headboard
    gap = 60
    pw = (width - gap * (pillows + 1)) / pillows
    for i in range(pillows):
        pillow(d, gap + i * (pw + gap), length - 80 - 60 - 380, pw, 380)
    fold = length - 700
    d.line(0, fold, width, fold)                      # turned-down duvet
    d.line(width, fold, width - 350, fold - 350)      # folded-back corner
    d.line(width - 350, fold - 350, width - 350, fold)
    d.line(0, 120, width, 120)                        # duvet hem at the foot


def double_bed(d):
    bed(d, 1800, 2)


def single_bed(d):
    bed(d, 1000, 1)


def seat(d, width, depth, seats):
    arm, back = 180, 200
    d.rounded_rect(0, 0, width, depth, 60)            # outline
    d.rect(arm, depth - back, width - 2 * arm, back)  # back rest
    d.line(arm, 0, arm, depth - back)                 # arms
    d.line(width - arm, 0, width - arm, depth - back)
    inner = width - 2 * arm
    cw = inner / seats
    for i in range(seats):
        d.rounded_rect(arm + i * cw + 15, 40, cw - 30, depth - back - 70, 50)


def sofa(d):
    seat(d, 2100, 900, 3)


def armchair(d):
    seat(d, 900, 850, 1)


def chair(d):
    """450 x 450 chair, seat towards -y, back rest at +y; drawn about its centre."""
    d.rounded_rect(-225, -225, 450, 400, 50)
    d.rounded_rect(-225, 175, 450, 60, 25)
    d.line(-180, 175, -180, -180)
    d.line(180, 175, 180, -180)


def dining_table(d):
    tw, th = 1400, 800
    d.rect(0, 0, tw, th)
    d.rect(40, 40, tw - 80, th - 80)
    for x in (tw * 0.27, tw * 0.73):
        d.push(x, th + 260, 0)                    # far side, backs away from the table
        chair(d)
        d.pop()
        d.push(x, -260, 180)                      # near side
        chair(d)
        d.pop()


def round_table(d):
    d.circle(0, 0, 500)
    d.circle(0, 0, 460)
    for i in range(4):
        d.push(0, 0, 45 + 90 * i)
        d.push(0, 720, 0)
        chair(d)
        d.pop()
        d.pop()


def desk(d):
    w, h = 1400, 700
    d.rect(0, 0, w, h)
    d.rect(w - 450, 20, 430, h - 40)                  # drawer pedestal
    for y in (h * 0.33, h * 0.66):
        d.line(w - 450, y, w - 20, y)
    d.rect(400, h - 120, 520, 40)                     # monitor
    d.rect(560, h - 80, 200, 50)                      # its foot
    d.rounded_rect(430, 140, 460, 150, 30)            # keyboard
    # swivel chair in front of the desk
    d.circle(660, -250, 250)
    d.arc(660, -250, 300, 200, 340)
    d.arc(660, -250, 250 + 90, 210, 330)
    d.circle(660, -250, 40)


def wardrobe(d):
    w, h = 1800, 600
    d.rect(0, 0, w, h)
    d.line(0, 40, w, 40)                              # doors
    for x in (w / 3, 2 * w / 3):
        d.line(x, 0, x, 40)
    d.line(40, h / 2 + 40, w - 40, h / 2 + 40)        # hanging rail
    step = 110
    x = 120
    while x < w - 80:                                 # hangers across the rail
        d.line(x - 90, h / 2 + 40 - 170, x + 90, h / 2 + 40 + 170)
        x += step


def toilet(d):
    d.rounded_rect(-260, 520, 520, 200, 40)           # cistern against the wall
    d.rect(-60, 620, 120, 40)                         # flush button
    d.rect(-190, 470, 380, 50)                        # neck
    d.ellipse(0, 250, 250, 190, 90)                   # seat, long axis along y
    d.ellipse(0, 250, 200, 140, 90)                   # bowl
    d.circle(0, 180, 35)


def wash_basin(d):
    w, h = 600, 480
    d.rounded_rect(-w / 2, 0, w, h, 40)
    d.ellipse(0, 200, 230, 150, 0)
    d.ellipse(0, 200, 205, 125, 0)
    d.circle(0, 180, 25)                              # drain
    d.circle(0, h - 60, 28)                           # tap
    d.rect(-12, h - 200, 24, 140)                     # spout
    d.circle(-140, h - 60, 18)                        # handles
    d.circle(140, h - 60, 18)


def bathtub(d):
    w, h = 1700, 750
    d.rounded_rect(0, 0, w, h, 60)
    d.rounded_rect(80, 80, w - 160, h - 160, 220)
    d.circle(w - 230, h / 2, 35)                      # drain
    d.circle(w - 40, h / 2, 22)                       # tap on the rim
    d.line(w - 60, h / 2, w - 100, h / 2)


def shower(d):
    s = 900
    d.rect(0, 0, s, s)
    d.rect(50, 50, s - 100, s - 100)
    d.line(50, 50, s - 50, s - 50)
    d.line(50, s - 50, s - 50, 50)
    d.circle(s / 2, s / 2, 45)                        # drain
    d.circle(s - 140, s - 140, 70)                    # shower head
    d.circle(s - 140, s - 140, 40)
    d.arc(0, 0, s, 0, 90)                             # door swing


def kitchen_sink(d):
    w, h = 1000, 550
    d.rect(0, 0, w, h)
    for x in (60, 530):
        d.rounded_rect(x, 60, 410, 380, 50)
        d.circle(x + 205, 230, 30)
    d.circle(w / 2, h - 50, 28)                       # tap
    d.rect(w / 2 - 12, h - 250, 24, 200)
    d.polyline([(80, 470), (300, 470), (300, 530), (80, 530)])   # draining grooves
    d.polyline([(700, 470), (920, 470), (920, 530), (700, 530)])


def cooker(d):
    s = 600
    d.rect(0, 0, s, s)
    d.rect(20, 100, s - 40, s - 120)                  # hob glass
    for cx, cy, r in ((160, 230, 80), (440, 230, 110), (160, 470, 100), (440, 470, 70)):
        d.circle(cx, cy, r)
        d.circle(cx, cy, r * 0.55)
    for i in range(5):                                # knobs on the front
        d.circle(90 + i * 105, 50, 22)


def fridge(d):
    w, h = 700, 700
    d.rect(0, 0, w, h)
    d.line(0, 60, w, 60)                              # door
    d.rect(w - 160, 10, 120, 30)                      # handle
    for x in range(120, w - 100, 70):                 # cooling grille at the back
        d.line(x, h - 30, x, h - 90)
    cx, cy = w / 2, 340                               # snowflake on the top
    for i in range(3):
        d.push(cx, cy, 30 + 60 * i)
        d.line(-190, 0, 190, 0)
        for side in (-1, 1):
            x = side * 120
            d.line(x, 0, x + side * 50, 50)
            d.line(x, 0, x + side * 50, -50)
        d.pop()
    d.circle(cx, cy, 40)


def washing_machine(d):
    s = 600
    d.rect(0, 0, s, s)
    d.rect(20, 20, s - 40, s - 40)
    d.circle(s / 2, s / 2 - 30, 200)                  # drum
    d.circle(s / 2, s / 2 - 30, 160)
    d.rect(60, s - 100, 200, 60)                      # detergent drawer
    d.circle(s - 120, s - 70, 30)                     # dial


def plant(d):
    d.circle(0, 0, 200)                               # pot rim
    d.circle(0, 0, 170)
    for i in range(7):                                # leaves spreading from the stem
        angle = i * (360 / 7) + 10
        r = math.radians(angle)
        length = 230 if i % 2 == 0 else 190
        half = length / 2
        d.ellipse(math.cos(r) * (40 + half), math.sin(r) * (40 + half), half, half * 0.38, angle)
        d.push(0, 0, angle)                           # the leaf's mid-rib
        d.line(40, 0, 40 + length * 0.9, 0)
        d.pop()
    d.circle(0, 0, 30)


def nightstand(d):
    s = 450
    d.rect(0, 0, s, 400)
    d.rect(20, 20, s - 40, 360)
    d.circle(s / 2, 220, 110)                         # lamp
    d.circle(s / 2, 220, 25)


SYMBOLS = [
    ("双人床", "double_bed.dxf", double_bed),
    ("单人床", "single_bed.dxf", single_bed),
    ("床头柜", "nightstand.dxf", nightstand),
    ("三人沙发", "sofa.dxf", sofa),
    ("单人沙发", "armchair.dxf", armchair),
    ("餐桌椅", "dining_table.dxf", dining_table),
    ("圆餐桌", "round_table.dxf", round_table),
    ("书桌", "desk.dxf", desk),
    ("衣柜", "wardrobe.dxf", wardrobe),
    ("坐便器", "toilet.dxf", toilet),
    ("洗脸盆", "wash_basin.dxf", wash_basin),
    ("浴缸", "bathtub.dxf", bathtub),
    ("淋浴房", "shower.dxf", shower),
    ("厨房水槽", "kitchen_sink.dxf", kitchen_sink),
    ("灶台", "cooker.dxf", cooker),
    ("冰箱", "fridge.dxf", fridge),
    ("洗衣机", "washing_machine.dxf", washing_machine),
    ("绿植", "plant.dxf", plant),
]


def extent(entities):
    """Rough larger side of the drawing, for the icon scale; arcs count whole circles."""
    xs, ys = [], []
    for kind, groups in entities:
        g = {}
        pts = []
        for code, value in groups:
            if code in (10, 11) and kind != "ELLIPSE" or (kind == "ELLIPSE" and code == 10):
                pts.append([value, None])
            if code in (20, 21) and kind != "ELLIPSE" or (kind == "ELLIPSE" and code == 20):
                pts[-1][1] = value
            g[code] = value
        if kind in ("CIRCLE", "ARC"):
            r = g[40]
            pts = [[g[10] - r, g[20] - r], [g[10] + r, g[20] + r]]
        if kind == "ELLIPSE":
            a = math.hypot(g[11], g[21])
            pts = [[g[10] - a, g[20] - a], [g[10] + a, g[20] + a]]
        for x, y in pts:
            xs.append(x)
            ys.append(y)
    return max(max(xs) - min(xs), max(ys) - min(ys))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "innersymbol")
    os.makedirs(folder, exist_ok=True)
    entries = []
    for title, name, draw in SYMBOLS:
        d = Drawing()
        draw(d)
        with open(os.path.join(folder, name), "w", encoding="ascii", newline="\n") as f:
            f.write(d.dxf())
        scale = min(2000.0, extent(d.entities)) / 2000.0
        entries.append('  <SymbolDefine title="%s" file="%s" iconScale="%.12f" isEmbed="0"/>' % (title, name, scale))
    with open(os.path.join(folder, "config.xml"), "w", encoding="utf-8", newline="\n") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<symbols>\n' + "\n".join(entries) + "\n</symbols>\n")


if __name__ == "__main__":
    main()
