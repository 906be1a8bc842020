"""The figures' geometry, read from content/paper/figures.json.

The same file is read by the paper's checks (tests/content), which work
every answer of problems 3 and 4 out from it and compare the drawn
pictures with it; so the figure scripts take every coordinate from here
and keep only their drawing style (line widths, fonts, label places).

Exact numbers are written as strings, "8" or "-7/2", and come back as
Fractions.
"""

import json
import os
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
DATA = os.path.join(CONTENT, "paper", "figures.json")


def load(name):
    """The object of one figure ("figure1" or "figure2") from the data file."""
    with open(DATA, encoding="utf-8") as f:
        return json.load(f)[name]


def exact(text):
    return Fraction(text)


def point(pair):
    return (exact(pair[0]), exact(pair[1]))


def output_path(figure):
    return os.path.join(CONTENT, figure["file"])
