"""The figures told in words, made from content/paper/figures.json.

The paper carries each description right after its figure, hidden from the
eye and read by screen readers; the exam window gives the same words to
the pictures on its figure tabs, reading them from figuredescriptions.json
next to the paper. Both come from the data the pictures are drawn from, so
the words say what the picture shows. The paper's checks (tests/content)
read the sentences back and compare them with the data: change a
sentence's form here and there together.
"""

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
    sentences = [
        "図1の説明：東西に延びる道は %d 本で、北から順に%s である。それぞれの道の東の端が %s である。"
        % (len(roads), _list(road), _list(roads)),
        "南北の道は、西から順に 1 列目から %d 列目までの %d か所の位置にあり、どれも隣り合う 2 本の東西の道を結ぶ。"
        % (len(columns), len(columns)),
        "P は%s の西の端で、1 列目より西にある。%s は 1 列目から東の端まで延びている。"
        % (road[0], _list(road[1:])),
    ]
    for upper, lower in zip(roads, roads[1:]):
        pair = upper + lower
        at = [str(k + 1) for k, column in enumerate(columns) if pair in column]
        sentences.append("道 %s と道 %s を結ぶ南北の道は %d 本で、%s 列目にある。" % (upper, lower, len(at), _list(at)))
    return "".join(sentences)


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
    drawn = "、".join("%sは線分 %s" % (word, _list(lines[key])) for key, word in styles if lines.get(key))

    sentences = [
        "図2の説明：点は %s の %d 個である。" % (_list(names), len(names)),
        "辺 BC は左右に延びる線分で、B が左端、C が右端である。",
    ]
    if on_bc:
        sentences.append("辺 BC 上の B と C の間に %s がある。" % _list(on_bc))
    segments = [s for key, _ in styles for s in lines.get(key, [])]
    for name in names:
        crossing = [s for s in segments if name not in s and _inside(points[name], points[s[0]], points[s[1]])]
        if len(crossing) > 1:
            sentences.append("%s は線分 %s の交点である。" % (name, " と線分 ".join(crossing)))
    sentences.append("辺 BC より上側にある点は %s で、高い順に並べると %s である。" % (_list(sorted(above)), _list(above)))
    if below:
        sentences.append("辺 BC より下側にある点は %s である。" % _list(below))
    sentences.append("左から右へ順に並べると %s である。" % _list(west_to_east))
    sentences.append("%s である。" % drawn)
    for circle in data["circles"]:
        centre = figuredata.point(circle["centre"])
        r2 = figuredata.exact(circle["radius_squared"])
        through = [n for n in names if (points[n][0] - centre[0]) ** 2 + (points[n][1] - centre[1]) ** 2 == r2]
        word = dict(styles)[circle["line"]]
        sentences.append("%sの円が 1 つあり、点 %s を通る。" % (word, _list(through)))
    return "".join(sentences)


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
