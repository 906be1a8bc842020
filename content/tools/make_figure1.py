#!/usr/bin/python3
"""Draw figure1.gif, the road map of problem 3.

Run with the system Python (it needs PIL):

    /usr/bin/python3 content/tools/make_figure1.py

Four east-west roads; their east ends are A, B, C, D (north to south).  P is
the west end of the northernmost road.  Ten columns of north-south roads join
neighbouring east-west roads; COLUMNS below lists, from west to east, which
gaps each column bridges (0 = A-B, 1 = B-C, 2 = C-D).  The same list is
written out in tests/content/problem3answers.cpp: keep the two in step.

Output: content/figure1.gif, 326 x 227, GIF89a, white background.  Drawn at
four times the size and scaled down for smooth lines.
"""

import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(HERE), "figure1.gif")

W, H = 326, 227
SS = 4

COLUMNS = [
    (0, 1, 2),
    (2,),
    (1, 2),
    (0,),
    (0, 1, 2),
    (2,),
    (1,),
    (0,),
    (1,),
    (2,),
]

ROAD_Y = [75, 115, 155, 195]          # A, B, C, D
P_X = 22                              # west end of road A
WEST_X = 50                           # west ends of roads B, C, D = column 1
STEP = 22                             # distance between columns
EAST_X = WEST_X + STEP * (len(COLUMNS) - 1) + 20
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
    pal = small.quantize(colors=32, method=Image.Quantize.MEDIANCUT)
    pal.save(OUT, format="GIF")

    with open(OUT, "r+b") as f:
        head = f.read(6)
        if head != b"GIF89a":
            f.seek(0)
            f.write(b"GIF89a")


if __name__ == "__main__":
    main()
