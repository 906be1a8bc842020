"""The spoken form of the paper's formulas and answer cells.

A formula is written in a problem's piece as <span class="m">…</span> around
its visual markup (<i>, <sup>, <sub>, fractions, roots, answer cells). The
assembler keeps that markup for the eye, hidden from screen readers, and
puts beside it the words this module makes from it, hidden from the eye.
The reading is the one content/paper/CONVENTIONS.md sets down; a formula
the rules cannot read well carries its words in data-say.
"""

import html
import unicodedata

import paperhtml

# Signs read as words; each stands between two terms.
OPERATORS = {
    "+": "プラス",
    "−": "マイナス",
    "=": "イコール",
    "<": "小なり",
    ">": "大なり",
    "≦": "小なりイコール",
    "≧": "大なりイコール",
    "·": "かける",
    "×": "かける",
    ":": "対",
    "≠": "ノットイコール",
    "⇔": "同値",
    "∽": "相似",
}
# Signs read as words that belong to the term next to them.
WORDS = {
    "∠": "角",
    "△": "三角形",
    "°": "度",
    "…": "…",
    "(": "かっこ",
    ")": "かっことじ",
    ".": "点",
    "′": "ダッシュ",
    "↗": "増加",
    "↘": "減少",
}
PAUSE = "、"


class Unreadable(ValueError):
    pass


def to_fullwidth_katakana(letters):
    return unicodedata.normalize("NFKC", letters)


def announce_blank(letters, problem, cells, part=None, choice=False):
    """What a screen reader says for one group of answer cells."""
    letters = to_fullwidth_katakana(letters)
    facts = []
    if part:
        facts.append(part)
    facts.append("枠 %d つ" % cells)
    if choice:
        facts.append("選択肢の番号")
    # The tab as the window's screen reader names it, not its caption "1-ｱ",
    # whose hyphen a voice reads as a minus.
    facts.append("解答タブ 第%d問 %s" % (problem, letters))
    return "空欄 %s（%s）" % (letters, "、".join(facts))


def refer_to_blank(letters):
    """What a screen reader says for cells named in the text."""
    return "空欄 %s" % to_fullwidth_katakana(letters)


class Reader:
    """Reads formulas; blank(element) gives the words for a group of cells."""

    def __init__(self, blank):
        self.blank = blank

    def read(self, element):
        say = element.attrs.get("data-say")
        if say:
            return say
        return self.join(self.atoms(element.children, italic=False))

    # An atom is (kind, words): kind "term" for operands and words, "op" for
    # a sign between terms, "bar" for an absolute-value bar.
    def atoms(self, nodes, italic):
        out = []
        for node in nodes:
            if isinstance(node, str):
                out += self.text_atoms(html.unescape(node), italic)
            else:
                out += self.element_atoms(node, italic)
        return self.absolute_values(out)

    def text_atoms(self, text, italic):
        out = []
        run = ""

        def flush():
            nonlocal run
            if run:
                out.append(("term", run))
                run = ""

        for ch in text:
            if ch.isdigit():
                if run and not run[-1].isdigit():
                    flush()
                run += ch
            elif ch.isascii() and ch.isalpha():
                if italic or (run and run[-1].isdigit()):
                    flush()
                run += ch
                if italic:
                    flush()
            elif ch.isspace() or ch in "{}":
                flush()
            elif ch in OPERATORS:
                flush()
                out.append(("op", OPERATORS[ch]))
            elif ch in WORDS:
                flush()
                out.append(("term", WORDS[ch]))
            elif ch == "|":
                flush()
                out.append(("bar", "|"))
            elif ch == ",":
                flush()
                out.append(("term", PAUSE))
            else:
                raise Unreadable("no reading for %r in %r" % (ch, text))
        flush()
        return out

    def element_atoms(self, element, italic):
        if element.has_class("cells"):
            return [("term", self.blank(element))]
        if element.tag == "i":
            return self.atoms(element.children, italic=True)
        if element.tag == "sup":
            return [("term", "の"), ("term", self.join(self.atoms(element.children, italic))), ("term", "乗")]
        if element.tag == "sub":
            inner = self.atoms(element.children, italic)
            return [("sub", self.join(inner) + (PAUSE if self.compound(inner) else ""))]
        if element.has_class("frac"):
            parts = {c.attrs.get("class"): c for c in element.children if isinstance(c, paperhtml.Element)}
            numerator = self.atoms(parts["nu"].children, italic)
            denominator = self.atoms(parts["de"].children, italic)
            return [("term", self.grouped(denominator)), ("term", "分の"), ("term", self.grouped(numerator))]
        if element.has_class("sqrt"):
            (radicand,) = [c for c in element.children if isinstance(c, paperhtml.Element)]
            return [("term", "ルート"), ("term", self.grouped(self.atoms(radicand.children, italic)))]
        if element.has_class("seg"):
            return [("term", "線分")] + self.atoms(element.children, italic)
        if element.tag == "span":
            return self.atoms(element.children, italic)
        raise Unreadable("no reading for <%s>" % element.tag)

    @staticmethod
    def compound(atoms):
        return any(kind == "op" for kind, _ in atoms)

    def grouped(self, atoms):
        words = self.join(atoms)
        return "かっこ %s かっことじ" % words if self.compound(atoms) else words

    def absolute_values(self, atoms):
        out = []
        i = 0
        while i < len(atoms):
            if atoms[i][0] != "bar":
                out.append(atoms[i])
                i += 1
                continue
            close = next((j for j in range(i + 1, len(atoms)) if atoms[j][0] == "bar"), None)
            if close is None:
                raise Unreadable("an absolute value is never closed")
            out += [("term", self.grouped(atoms[i + 1:close])), ("term", "の絶対値")]
            i = close + 1
        return out

    @staticmethod
    def join(atoms):
        words = []
        for kind, text in atoms:
            if kind == "sub" and words and words[-1] == "log":
                words.append(text.rstrip(PAUSE) + " を底とする")
            else:
                words.append(text)
        spoken = " ".join(w for w in words if w)
        spoken = spoken.replace(" " + PAUSE, PAUSE).replace(PAUSE + " ", PAUSE)
        return spoken.replace(PAUSE + "かっことじ", " かっことじ").strip(PAUSE)
