"""The figures told in words, made from content/paper/figures.json.

The paper carries each description right after its figure, hidden from the
eye and read by screen readers; the exam window gives the same words to
the pictures on its figure tabs, reading them from figuredescriptions.json
next to the paper. Both come from the data the pictures are drawn from, so
the words say what the picture shows. The paper's checks (tests/content)
read the sentences back and compare them with the data: change a
sentence's form here and there together.

A listener must not have to rebuild the picture from a list, so each figure
is told the way a student reads it:

- 図1 by its roads, then column by column (which pairs of neighbouring roads
  each column joins; a column's roads line up, the east ends lie east of the
  last column), then by pair of roads (the columns problem 3 counts on).
- 図2 from G outwards: the lines leaving each crossing clockwise from the
  left, with their direction in the picture's words (左, 右上, …: north is
  up), the point each ends at and the segment it belongs to; A and E placed
  against G and C; the obtuse or right angles of the solid triangles; then
  the points above and below BC, left to right, the line styles and the
  circle's points in their order round it.

Every fact is worked out from figures.json in exact arithmetic (Fractions).
"""

import functools
import json

import figuredata

# The window's copy of the descriptions: {"figure1": "図1の説明：…", ...},
# plain text keyed by the figure's picture name.
FILE = "figuredescriptions.json"


def _list(names):
    return ", ".join(names)


def figure1():
    data = figuredata.load("figure1")
    roads = data["roads"]
    columns = data["columns"]
    road = ["道 %s" % name for name in roads]
    pixels = data["pixels"]
    west_of_east_ends = sum(
        1 for k in range(len(columns)) if pixels["first_column_x"] + k * pixels["column_step"] < pixels["east_x"])
    sentences = [
        "図1の説明：東西に延びる道は %d 本で、北から順に%s である。それぞれの道の東の端が %s である。"
        % (len(roads), _list(road), _list(roads)),
        "南北の道は、西から順に 1 列目から %d 列目までの %d か所の位置にあり、どれも隣り合う 2 本の東西の道を結ぶ。"
        % (len(columns), len(columns)),
        # The data places each column at one x, so its roads always line up.
        "同じ列の南北の道は、南北に延びる 1 本の直線上に並ぶ。",
        "P は%s の西の端で、1 列目より西にある。%s は 1 列目から東の端まで延びている。"
        % (road[0], _list(road[1:])),
        "東の端 %s は、どれも %d 列目より東にある。" % (_list(roads), west_of_east_ends),
        "列ごとに、南北の道が結ぶ東西の道を挙げる。",
    ]
    for k, column in enumerate(columns):
        joined = ["道 %s と道 %s" % (pair[0], pair[1]) for pair in column]
        sentences.append("%d 列目：%s。" % (k + 1, "、".join(joined) or "なし"))
    for upper, lower in zip(roads, roads[1:]):
        pair = upper + lower
        at = [str(k + 1) for k, column in enumerate(columns) if pair in column]
        sentences.append("道 %s と道 %s を結ぶ南北の道は %d 本で、%s 列目にある。" % (upper, lower, len(at), _list(at)))
    return "".join(sentences)


# The points placed against G and C in words of their own: the lines from G
# say nothing of where A and E stand against C, on which the angle at C turns.
PLACED = ["A", "E"]
PLACED_AGAINST = ["G", "C"]


def figure2():
    data = figuredata.load("figure2")
    points = {name: figuredata.point(xy) for name, xy in data["points"].items()}
    names = sorted(points)
    b, c = points["B"], points["C"]

    def side(p):
        """Which side of the line BC p lies on: 1 above (north), -1 below, 0 on it."""
        cross = (c[0] - b[0]) * (p[1] - b[1]) - (c[1] - b[1]) * (p[0] - b[0])
        return (cross > 0) - (cross < 0)

    above = sorted((n for n in names if side(points[n]) > 0), key=lambda n: -points[n][1])
    below = sorted((n for n in names if side(points[n]) < 0), key=lambda n: points[n][1])
    on_bc = sorted((n for n in names if side(points[n]) == 0 and n not in "BC"), key=lambda n: points[n][0])
    west_to_east = sorted(names, key=lambda n: (points[n][0], n))

    lines = data["lines"]
    styles = [("solid", "実線"), ("dashed", "破線"), ("thin", "細い線")]
    style_of = {s: word for key, word in styles for s in lines.get(key, [])}
    drawn = "、".join("%sは線分 %s" % (word, _list(lines[key])) for key, word in styles if lines.get(key))

    sentences = [
        "図2の説明：点は %s の %d 個である。" % (_list(names), len(names)),
        "辺 BC は左右に延びる線分で、B が左端、C が右端である。",
    ]
    if on_bc:
        sentences.append("辺 BC 上の B と C の間に %s がある。" % _list(on_bc))
    segments = list(style_of)
    for name in names:
        crossing = [s for s in segments if name not in s and _inside(points[name], points[s[0]], points[s[1]])]
        if len(crossing) > 1:
            sentences.append("%s は線分 %s の交点である。" % (name, " と線分 ".join(crossing)))
            sentences.append(_rays(name, points, style_of))
    for name in PLACED:
        sentences.append("%s は %sにある。" % (name, "、".join(
            "%s の%s" % (other, _direction(points[other], points[name])) for other in PLACED_AGAINST)))
    sentences.append(_triangles(points, lines.get("solid", [])))
    sentences.append("辺 BC より上側にある点は %s で、高い順に並べると %s である。" % (_list(sorted(above)), _list(above)))
    if below:
        sentences.append("辺 BC より下側にある点は %s である。" % _list(below))
    sentences.append("左から右へ順に並べると %s である。" % _list(west_to_east))
    sentences.append("%s である。" % drawn)
    for circle in data["circles"]:
        centre = figuredata.point(circle["centre"])
        r2 = figuredata.exact(circle["radius_squared"])
        through = [n for n in names if (points[n][0] - centre[0]) ** 2 + (points[n][1] - centre[1]) ** 2 == r2]
        start = min(through, key=lambda n: (points[n][0], n))
        around = _clockwise(centre, points[start], {n: points[n] for n in through})
        word = dict(styles)[circle["line"]]
        sentences.append("%sの円が 1 つあり、点 %s を通る。この順は、最も左の %s から時計回りに円周をたどる順である。"
                         % (word, _list(around), start))
    return "".join(sentences)


def _direction(origin, p):
    """Where p lies seen from origin, in the picture's words (north is up)."""
    dx, dy = p[0] - origin[0], p[1] - origin[1]
    return ("左" if dx < 0 else "右" if dx > 0 else "") + ("上" if dy > 0 else "下" if dy < 0 else "")


def _clockwise(origin, start, named):
    """The names of named (name: point) in the order a hand sweeping clockwise
    round origin meets them, starting from the direction of start (included)."""
    reference = (start[0] - origin[0], start[1] - origin[1])

    def offset(p):
        return (p[0] - origin[0], p[1] - origin[1])

    def cross(u, v):
        return u[0] * v[1] - u[1] * v[0]

    def half(v):
        """0 for the directions from the reference clockwise up to, not including, its opposite."""
        turn = cross(reference, v)
        dot = reference[0] * v[0] + reference[1] * v[1]
        return 0 if turn < 0 or (turn == 0 and dot > 0) else 1

    def before(m, n):
        u, v = offset(named[m]), offset(named[n])
        if half(u) != half(v):
            return half(u) - half(v)
        turn = cross(u, v)
        return (turn > 0) - (turn < 0) or (m > n) - (m < n)

    return sorted(named, key=functools.cmp_to_key(before))


def _rays(centre, points, style_of):
    """The sentence of the lines leaving centre: every drawn segment with
    centre as an end or inside it, clockwise from the left."""
    rays = {}
    for segment, word in style_of.items():
        ends = [points[e] for e in segment]
        if centre in segment:
            rays[segment.replace(centre, "")] = "線分 %s、%s" % (segment, word)
        elif _inside(points[centre], *ends):
            for end in segment:
                rays[end] = "線分 %s の一部、%s" % (segment, word)
    west = (points[centre][0] - 1, points[centre][1])
    order = _clockwise(points[centre], west, {end: points[end] for end in rays})
    told = "、".join("%sへ %s まで（%s）" % (_direction(points[centre], points[end]), end, rays[end]) for end in order)
    return "%s から出る線は %d 本で、左から時計回りに、%sである。" % (centre, len(rays), told)


def _triangles(points, solid):
    """The sentence of the angles of each triangle drawn in solid lines."""
    names = sorted(points)
    said = []
    for i, p in enumerate(names):
        for j, q in enumerate(names[i + 1:], i + 1):
            for r in names[j + 1:]:
                if not all(s in solid or s[::-1] in solid for s in (p + q, q + r, p + r)):
                    continue
                wide = [(v, _angle(points[v], *(points[w] for w in (p, q, r) if w != v))) for v in (p, q, r)]
                wide = [(v, word) for v, word in wide if word != "鋭角"]
                if wide:
                    said.append("三角形 %s は%s" % (p + q + r, "、".join("角 %s が%s" % vw for vw in wide)))
                else:
                    said.append("三角形 %s は 3 つの角がどれも鋭角" % (p + q + r))
    return "%sである。" % "、".join(said) if said else ""


def _angle(vertex, a, b):
    dot = (a[0] - vertex[0]) * (b[0] - vertex[0]) + (a[1] - vertex[1]) * (b[1] - vertex[1])
    return "鋭角" if dot > 0 else "直角" if dot == 0 else "鈍角"


def _inside(p, a, b):
    """Whether p lies on the segment ab, strictly between its ends."""
    cross = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])
    dot = (p[0] - a[0]) * (b[0] - a[0]) + (p[1] - a[1]) * (b[1] - a[1])
    return cross == 0 and 0 < dot < (b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2


DESCRIPTIONS = {"figure1": figure1, "figure2": figure2}


def describe(name):
    return DESCRIPTIONS[name]()


def as_json(descriptions):
    """The text of FILE: keys sorted, characters as they are, so every run
    gives the same bytes and a change shows as a change of its words."""
    return json.dumps(descriptions, ensure_ascii=False, indent=2, sort_keys=True) + "\n"


if __name__ == "__main__":
    for name in DESCRIPTIONS:
        print(describe(name))
