#!/usr/bin/python3
"""Make figure 2 of the paper (problem 4): two overlapping triangles.

Run from anywhere with the system Python (it needs PIL):

    /usr/bin/python3 content/tools/make_figure2.py

It writes content/figure2.gif: 397 x 312 pixels, GIF89a, white background.
Everything it draws comes from content/paper/figures.json ("figure2"): the
points, the lines between them by style (the sides of triangles ABC and DEF
"solid", the segment AG "dashed", the segments BD, FC, BF, DC "thin") and
the circle through B, D, C, F (centre and squared radius, "thin"), and where
the model's origin and unit length fall in the picture.  The paper's checks
work problem 4 out from the same points and compare the drawn lines and the
circle with them, so nothing here repeats a coordinate.

The thin lines are what the text's similar triangles (GBD and GFC, GBF and
GDC) are made of; they are drawn lighter and narrower than the triangles,
so ABC and DEF still stand out.

The drawing is made four times as large and scaled down, which smooths the
lines; the output is the same byte for byte on every run.
"""

import math
import os

from PIL import Image, ImageDraw, ImageFont

import figuredata
import gif89a

FIGURE = figuredata.load("figure2")
OUT = figuredata.output_path(FIGURE)
W, H = FIGURE["size"]
SS = 4                      # supersampling factor

# Line styles: width in output pixels and grey level (0 black, 255 white).
STYLE = {
    "solid": (1.6, 0),
    "dashed": (1.1, 0),
    "thin": (0.9, 96),
}
DASH, GAP = 5.0, 3.5        # dash and gap lengths of dashed lines, output pixels
DOT = 2.6                   # dot radius in output pixels
FONT_PX = 16                # label size in output pixels
FONT_FILES = (
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
)

# Where each label sits, as an offset (output pixels) of the letter's centre
# from its point: away from the lines that meet there.
LABEL_OFFSET = {
    "A": (3, -13),
    "B": (-12, 6),
    "C": (9, 11),
    "D": (-9, -14),
    "E": (12, 1),
    "F": (2, 13),
    "G": (-10, 11),
}


def to_pixels(p):
    """Model coordinates (y upwards) -> output pixels (y downwards)."""
    ox, oy = FIGURE["pixels"]["origin"]
    unit = FIGURE["pixels"]["unit"]
    return (ox + unit * float(p[0]), oy - unit * float(p[1]))


def load_font(size):
    for path in FONT_FILES:
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    raise SystemExit("no TrueType font found for the labels")


def big(xy):
    return (xy[0] * SS, xy[1] * SS)


def draw_segment(draw, a, b, style):
    width, grey = STYLE[style]
    w = max(1, round(width * SS))
    if style != "dashed":
        draw.line([big(a), big(b)], fill=grey, width=w)
        return
    (ax, ay), (bx, by) = big(a), big(b)
    length = math.hypot(bx - ax, by - ay)
    dash, gap = DASH * SS, GAP * SS
    pos = 0.0
    while pos < length:
        end = min(pos + dash, length)
        draw.line([(ax + (bx - ax) * pos / length, ay + (by - ay) * pos / length),
                   (ax + (bx - ax) * end / length, ay + (by - ay) * end / length)],
                  fill=grey, width=w)
        pos = end + gap


def draw_circle(draw, circle):
    width, grey = STYLE[circle["line"]]
    w = max(1, round(width * SS))
    cx, cy = big(to_pixels(figuredata.point(circle["centre"])))
    r = math.sqrt(figuredata.exact(circle["radius_squared"])) * FIGURE["pixels"]["unit"] * SS
    # PIL draws the outline inside the box; centre the stroke on the radius.
    outer = r + w / 2
    draw.ellipse((cx - outer, cy - outer, cx + outer, cy + outer), outline=grey, width=w)


def main():
    image = Image.new("L", (W * SS, H * SS), 255)
    draw = ImageDraw.Draw(image)
    points = {name: figuredata.point(xy) for name, xy in FIGURE["points"].items()}
    px = {name: to_pixels(p) for name, p in points.items()}

    # Lightest first, so the triangles' sides lie on top of the thin lines.
    for circle in FIGURE["circles"]:
        draw_circle(draw, circle)
    for style in ("thin", "solid", "dashed"):
        for seg in FIGURE["lines"].get(style, []):
            draw_segment(draw, px[seg[0]], px[seg[1]], style)

    r = DOT * SS
    for name in points:
        x, y = big(px[name])
        draw.ellipse((x - r, y - r, x + r, y + r), fill=0)

    font = load_font(FONT_PX * SS)
    for name, (dx, dy) in LABEL_OFFSET.items():
        x, y = px[name]
        draw.text(((x + dx) * SS, (y + dy) * SS), name, fill=0, font=font, anchor="mm")

    small = image.resize((W, H), Image.LANCZOS)
    gif89a.save(small, OUT, 16)


if __name__ == "__main__":
    main()
