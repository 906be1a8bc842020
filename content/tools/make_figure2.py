#!/usr/bin/python3
"""Make figure 2 of the paper (problem 4): two overlapping triangles.

Run from anywhere with the system Python (it needs PIL):

    /usr/bin/python3 content/tools/make_figure2.py

It writes content/figure2.gif: 397 x 312 pixels, GIF89a, white background,
triangles ABC and DEF in black, the point G where side BC meets side DF,
the segment AG dashed, small dots at the seven points and their capital letters beside them.

The coordinates below are the ones problem 4 is built on (and that
tests/content/problem4answers.cpp works the answers out from):

    B(-8, 0)  G(0, 0)  C(5, 0)  A(6, 8)
    D(-7/2, 7)  F(16/7, -32/7)  E(11, 3)

so that BG = 8, GC = 5, CA = sqrt(65), AB = 2 sqrt(65); DF lies on the
bisector of angle AGB; and GD * GF = 40 = GB * GC, so B, D, C, F lie on
one circle.

The drawing is made four times as large and scaled down, which smooths the
lines; the output is the same byte for byte on every run.
"""

import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(HERE), "figure2.gif")

W, H = 397, 312
SS = 4                      # supersampling factor
LINE = 1.6                  # line width in output pixels
DASH_LINE = 1.1             # width of the dashed segment AG
DASH, GAP = 5.0, 3.5        # its dash and gap lengths in output pixels
DOT = 2.6                   # dot radius in output pixels
FONT_PX = 16                # label size in output pixels
FONT_FILES = (
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
)

POINTS = {
    "A": (6.0, 8.0),
    "B": (-8.0, 0.0),
    "C": (5.0, 0.0),
    "D": (-3.5, 7.0),
    "E": (11.0, 3.0),
    "F": (16.0 / 7.0, -32.0 / 7.0),
    "G": (0.0, 0.0),
}

# Where each label sits, as an offset (output pixels) of the letter's centre
# from its point: away from the lines that meet there.
LABEL_OFFSET = {
    "A": (3, -13),
    "B": (-12, 6),
    "C": (5, 11),
    "D": (-10, -11),
    "E": (12, 1),
    "F": (2, 13),
    "G": (-10, 11),
}

# Model coordinates -> output pixels (y upwards in the model).
X_MIN, X_MAX = -8.0, 11.0
Y_MIN, Y_MAX = -32.0 / 7.0, 8.0
MARGIN_X, MARGIN_TOP, MARGIN_BOTTOM = 26, 24, 26


def scale():
    sx = (W - 2 * MARGIN_X) / (X_MAX - X_MIN)
    sy = (H - MARGIN_TOP - MARGIN_BOTTOM) / (Y_MAX - Y_MIN)
    return min(sx, sy)


def to_pixels(p):
    s = scale()
    width = (X_MAX - X_MIN) * s
    height = (Y_MAX - Y_MIN) * s
    left = (W - width) / 2
    top = MARGIN_TOP + (H - MARGIN_TOP - MARGIN_BOTTOM - height) / 2
    return (left + (p[0] - X_MIN) * s, top + (Y_MAX - p[1]) * s)


def load_font(size):
    for path in FONT_FILES:
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    raise SystemExit("no TrueType font found for the labels")


def main():
    big = Image.new("L", (W * SS, H * SS), 255)
    draw = ImageDraw.Draw(big)
    px = {name: to_pixels(p) for name, p in POINTS.items()}

    def big_xy(name):
        x, y = px[name]
        return (x * SS, y * SS)

    width = round(LINE * SS)
    for tri in ("ABC", "DEF"):
        corners = [big_xy(c) for c in tri] + [big_xy(tri[0])]
        draw.line(corners, fill=0, width=width, joint="curve")

    # Segment AG, which problem 4 draws in its text: thin and dashed.
    ax, ay = big_xy("A")
    gx, gy = big_xy("G")
    length = ((ax - gx) ** 2 + (ay - gy) ** 2) ** 0.5
    dash, gap = DASH * SS, GAP * SS
    pos = 0.0
    while pos < length:
        end = min(pos + dash, length)
        draw.line([(gx + (ax - gx) * pos / length, gy + (ay - gy) * pos / length),
                   (gx + (ax - gx) * end / length, gy + (ay - gy) * end / length)],
                  fill=0, width=round(DASH_LINE * SS))
        pos = end + gap

    r = DOT * SS
    for name in POINTS:
        x, y = big_xy(name)
        draw.ellipse((x - r, y - r, x + r, y + r), fill=0)

    font = load_font(FONT_PX * SS)
    for name, (dx, dy) in LABEL_OFFSET.items():
        x, y = px[name]
        draw.text(((x + dx) * SS, (y + dy) * SS), name, fill=0, font=font, anchor="mm")

    small = big.resize((W, H), Image.LANCZOS)
    picture = small.convert("RGB").quantize(colors=16, method=Image.MEDIANCUT, dither=Image.NONE)
    picture.save(OUT, format="GIF")

    # Make sure the header names the 89a version.
    with open(OUT, "r+b") as f:
        if f.read(6) != b"GIF89a":
            f.seek(0)
            f.write(b"GIF89a")


if __name__ == "__main__":
    main()
