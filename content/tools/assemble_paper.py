#!/usr/bin/env python3
"""Puts the question paper together.

content/00Mavo.dat (the HTML document the program shows) is
paper/head.html, paper/problem1.html ... problem5.html and paper/tail.html,
in that order. Edit the pieces, run this, and commit both.
"""
from pathlib import Path

CONTENT = Path(__file__).resolve().parent.parent
PIECES = ["head.html"] + [f"problem{n}.html" for n in range(1, 6)] + ["tail.html"]


def main() -> None:
    parts = [(CONTENT / "paper" / name).read_text(encoding="utf-8").rstrip("\n") for name in PIECES]
    (CONTENT / "00Mavo.dat").write_text("\n".join(parts) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
