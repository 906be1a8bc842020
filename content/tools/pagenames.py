"""The names the paper, its worked solutions and the program share.

content/pagenames.json holds them once; the program is built with them
(questionview/pagenames.h.in), and the tools read them here.
"""
import json
from pathlib import Path

FILE = Path(__file__).resolve().parent.parent / "pagenames.json"
NAMES = json.loads(FILE.read_text(encoding="utf-8"))

SOUND_BUTTON = NAMES["soundButton"]
PROBLEM_PREFIX = NAMES["problemPrefix"]
SOLUTION_PREFIX = NAMES["solutionPrefix"]
SOLUTION_CLASS = NAMES["solutionClass"]


def problem_id(n):
    return "%s%d" % (PROBLEM_PREFIX, n)


def solution_id(n):
    return "%s%d" % (SOLUTION_PREFIX, n)
