#!/usr/bin/python3
"""Draw figure1.gif, the road map of problem 3.

Run with the system Python (it needs PIL):

    /usr/bin/python3 content/tools/make_figure1.py

Four east-west roads; their east ends are A, B, C, D (north to south).  P is
the west end of the northernmost road.  Ten columns of north-south roads join
neighbouring east-west roads.  The map comes from content/paper/figures.json
("figure1"): "columns" lists, from west to east, which neighbouring roads each
column joins ("AB", "BC", "CD"), and "pixels" where the roads are drawn.  The
paper's checks walk the routes of problem 3 on the same columns and look for
the roads in the picture at the same pixels.

Output: content/figure1.gif, 326 x 227, GIF89a, white background.  Drawn at
four times the size and scaled down for smooth lines.
"""

from PIL import Image, ImageDraw, ImageFont

import figuredata
import gif89a

FIGURE = figuredata.load("figure1")
OUT = figuredata.output_path(FIGURE)
W, H = FIGURE["size"]
SS = 4

ROADS = FIGURE["roads"]                # A, B, C, D from north to south


def gap(pair):
    """The gap a north-south road bridges: "AB" -> 0, "BC" -> 1, "CD" -> 2."""
    for g in range(len(ROADS) - 1):
        if pair == ROADS[g] + ROADS[g + 1]:
            return g
    raise SystemExit("figures.json: %r joins no two neighbouring roads" % pair)


COLUMNS = [tuple(gap(pair) for pair in column) for column in FIGURE["columns"]]

PIXELS = FIGURE["pixels"]
ROAD_Y = PIXELS["road_y"]             # A, B, C, D
P_X = PIXELS["p_x"]                   # west end of road A
WEST_X = PIXELS["first_column_x"]     # west ends of roads B, C, D = column 1
STEP = PIXELS["column_step"]          # distance between columns
EAST_X = PIXELS["east_x"]             # east ends A, B, C, D
LINE = (40, 40, 40)
DOT = (0, 0, 0)

LATIN = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf"
LATIN_FALLBACK = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
GOTHIC = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"


def font(path, size, fallback=None):
    try:
        return ImageFont.truetype(path, size * SS)
    except OSError:
        return ImageFont.truetype(fallback, size * SS)


def s(v):
    return v * SS


def text_centred(draw, x, y, label, fnt, fill):
    box = draw.textbbox((0, 0), label, font=fnt)
    w, h = box[2] - box[0], box[3] - box[1]
    draw.text((s(x) - w / 2 - box[0], s(y) - h / 2 - box[1]), label,
              font=fnt, fill=fill)


def main():
    img = Image.new("RGB", (s(W), s(H)), (255, 255, 255))
    d = ImageDraw.Draw(img)
    lw = round(s(1.6))

    # east-west roads
    for i, y in enumerate(ROAD_Y):
        x0 = P_X if i == 0 else WEST_X
        d.line([(s(x0), s(y)), (s(EAST_X), s(y))], fill=LINE, width=lw)

    # north-south roads
    for k, gaps in enumerate(COLUMNS):
        x = WEST_X + STEP * k
        for g in gaps:
            d.line([(s(x), s(ROAD_Y[g])), (s(x), s(ROAD_Y[g + 1]))],
                   fill=LINE, width=lw)

    # round off the joints
    r = lw / 2
    for k, gaps in enumerate(COLUMNS):
        x = WEST_X + STEP * k
        for g in gaps:
            for y in (ROAD_Y[g], ROAD_Y[g + 1]):
                d.ellipse([s(x) - r, s(y) - r, s(x) + r, s(y) + r], fill=LINE)

    # points P, A, B, C, D
    dot = s(2.6)
    ends = [(P_X, ROAD_Y[0])] + [(EAST_X, y) for y in ROAD_Y]
    for x, y in ends:
        d.ellipse([s(x) - dot, s(y) - dot, s(x) + dot, s(y) + dot], fill=DOT)

    lf = font(LATIN, 15, LATIN_FALLBACK)
    text_centred(d, P_X, ROAD_Y[0] - 13, "P", lf, DOT)
    for label, y in zip("ABCD", ROAD_Y):
        text_centred(d, EAST_X + 13, y, label, lf, DOT)

    # compass cross, top right
    cx, cy, arm = 293, 32, 12
    d.line([(s(cx - arm), s(cy)), (s(cx + arm), s(cy))], fill=LINE, width=round(s(1.2)))
    d.line([(s(cx), s(cy - arm)), (s(cx), s(cy + arm))], fill=LINE, width=round(s(1.2)))
    # small arrow head on the north arm
    d.polygon([(s(cx), s(cy - arm - 3)), (s(cx - 3), s(cy - arm + 3)),
               (s(cx + 3), s(cy - arm + 3))], fill=LINE)
    jf = font(GOTHIC, 13)
    text_centred(d, cx, cy - arm - 11, "北", jf, DOT)
    text_centred(d, cx, cy + arm + 9, "南", jf, DOT)
    text_centred(d, cx - arm - 10, cy, "西", jf, DOT)
    text_centred(d, cx + arm + 10, cy, "東", jf, DOT)

    small = img.resize((W, H), Image.LANCZOS)
    gif89a.save(small, OUT, 32)


if __name__ == "__main__":
    main()
