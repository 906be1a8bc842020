"""A small tree of the paper's HTML that gives back its text byte for byte.

The paper's pieces are hand-written HTML in a narrow style; the assembler
reads each into this tree, rewrites a few elements (formulas, answer cells,
figures) and writes the rest out exactly as it was written, entities,
spacing and all.
"""

import html
from html.parser import HTMLParser

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}


class Element:
    def __init__(self, tag, attrs, start):
        self.tag = tag
        self.attrs = dict(attrs)
        self.start = start          # the start tag as written
        self.children = []          # Elements and str (raw text)
        self.parent = None
        self.closed = False         # its end tag was written

    @property
    def classes(self):
        return (self.attrs.get("class") or "").split()

    def has_class(self, name):
        return name in self.classes

    def html(self):
        return self.start + self.inner_html() + ("</%s>" % self.tag if self.closed else "")

    def inner_html(self):
        return "".join(c if isinstance(c, str) else c.html() for c in self.children)

    def ancestors(self):
        node = self.parent
        while node is not None:
            yield node
            node = node.parent

    def walk(self):
        for child in self.children:
            if isinstance(child, Element):
                yield child
                yield from child.walk()


def start_tag(tag, attrs):
    """A start tag written out from (name, value) pairs."""
    text = "<" + tag
    for name, value in attrs:
        text += " %s" % name if value is None else ' %s="%s"' % (name, value.replace('"', "&quot;"))
    return text + ">"


class _Builder(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=False)
        self.root = Element("#root", [], "")
        self.current = self.root

    def _append(self, node):
        if isinstance(node, Element):
            node.parent = self.current
        self.current.children.append(node)

    def handle_starttag(self, tag, attrs):
        element = Element(tag, attrs, self.get_starttag_text())
        self._append(element)
        if tag not in VOID:
            self.current = element

    def handle_startendtag(self, tag, attrs):
        self._append(Element(tag, attrs, self.get_starttag_text()))

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if self.current.tag != tag:
            raise ValueError("</%s> closes <%s>" % (tag, self.current.tag))
        self.current.closed = True
        self.current = self.current.parent

    def handle_data(self, data):
        self._append(data)

    def handle_entityref(self, name):
        self._append("&%s;" % name)

    def handle_charref(self, name):
        self._append("&#%s;" % name)

    def handle_comment(self, data):
        self._append("<!--%s-->" % data)

    def handle_decl(self, decl):
        self._append("<!%s>" % decl)


def parse(text, open_ends=False):
    """The tree of text; with open_ends, elements may stay open at its end
    (the head piece opens <body>, the tail closes it)."""
    builder = _Builder()
    builder.feed(text)
    builder.close()
    if builder.current is not builder.root and not open_ends:
        raise ValueError("<%s> is never closed" % builder.current.tag)
    return builder.root


def escaped(text):
    """Text as HTML text content: & < > as references, quotes as they are."""
    return html.escape(text, quote=False)


def text_of(node):
    """The raw text inside a node, tags left out (entities as written)."""
    if isinstance(node, str):
        return node
    return "".join(text_of(c) for c in node.children)
