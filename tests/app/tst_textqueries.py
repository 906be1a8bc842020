#!/usr/bin/python3
"""Every text the program shows a screen reader, asked about as a reader asks.

Run on tests/support/bus/on-accessibility-bus.sh, a client on the AT-SPI bus
(pyatspi, as Orca uses) against the real program: each answer box holding
"", "1", "31", "-83" and "ＡＧＣ", the help window's text and a pass-line
window's text are asked for the character, word, sentence and line at,
before and after every offset from -1 to one past the end (in the long
texts, every offset near an end or a line break). Each answer must
come within seconds and name a piece of the text; a question the program
never answers (Qt 6.4's own answer for the word at the end of "31" loops
forever) fails the test instead of holding it up. With the caret at the end
of an answer, the line there is the whole answer, as a reader reads it back.

    tst_textqueries.py <program>

Slow builds (the sanitizer build) get MAVO_TEST_TIMEOUT seconds to start the
program (default 120); every question gets MAVO_QUERY_TIMEOUT (default 10).
"""

import os
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support" / "bus"))

import pyatspi  # noqa: E402
import screenreader  # noqa: E402
from gi.repository import Atspi  # noqa: E402

PROGRAM = None
TIMEOUT = float(os.environ.get("MAVO_TEST_TIMEOUT", "120"))
QUERY_TIMEOUT = float(os.environ.get("MAVO_QUERY_TIMEOUT", "10"))
ANSWERS = ["", "1", "31", "-83", "ＡＧＣ"]
BOUNDARIES = {
    "character": pyatspi.TEXT_BOUNDARY_CHAR,
    "word start": pyatspi.TEXT_BOUNDARY_WORD_START,
    "word end": pyatspi.TEXT_BOUNDARY_WORD_END,
    "sentence start": pyatspi.TEXT_BOUNDARY_SENTENCE_START,
    "sentence end": pyatspi.TEXT_BOUNDARY_SENTENCE_END,
    "line start": pyatspi.TEXT_BOUNDARY_LINE_START,
    "line end": pyatspi.TEXT_BOUNDARY_LINE_END,
}


def edges(text):
    """The offsets of a long text where a piece can run into an end: its
    first and last words, and either side of every line break."""
    near = set(range(-1, 20)) | set(range(len(text) - 20, len(text) + 2))
    for at, character in enumerate(text):
        if character == "\n":
            near |= {at - 1, at, at + 1, at + 2}
    return sorted(near)


class TextQueries(unittest.TestCase):
    """One run of the program with a screen reader on the bus."""

    @classmethod
    def setUpClass(cls):
        screenreader.set_screen_reader(True)
        cls.process = screenreader.start_program(PROGRAM)
        cls.app = screenreader.wait_for(lambda: screenreader.application(cls.process.pid), TIMEOUT)
        if cls.app is None:
            screenreader.stop_program(cls.process)
            raise AssertionError("the program never came onto the bus; " + screenreader.program_output(cls.process))

        def answer_boxes():
            # The answer boxes, not the paper's words (a read-only text
            # box of their own while a screen reader runs).
            boxes = [n for n in screenreader.descendants(cls.app, pyatspi.ROLE_TEXT)
                     if "EditableText" in n.get_interfaces() and n.get_name().endswith("の答え")]
            return boxes if len(boxes) == 33 else None

        cls.boxes = screenreader.wait_for(answer_boxes, TIMEOUT)
        if cls.boxes is None:
            screenreader.stop_program(cls.process)
            raise AssertionError("the 33 answer boxes never reached the bus; " + screenreader.program_output(cls.process))
        # From here on a question unanswered within QUERY_TIMEOUT is an error.
        ms = int(QUERY_TIMEOUT * 1000)
        Atspi.set_timeout(ms, ms)

    stuck = False

    def setUp(self):
        if self.stuck:
            self.fail("the program was left stuck by an earlier question")

    @classmethod
    def tearDownClass(cls):
        screenreader.stop_program(cls.process)
        screenreader.set_screen_reader(False)

    def ask_everything(self, node, what, offsets=None):
        """Every boundary at each offset (every one from -1 to one past the
        end unless given): each answer comes, and each is a piece of the text
        at its offsets."""
        text = node.queryText()
        whole = text.getText(0, -1)
        n = text.characterCount
        self.assertEqual(len(whole), n, what)
        for kind, boundary in BOUNDARIES.items():
            for offset in offsets(whole) if offsets else range(-1, n + 2):
                for question in ("getTextBeforeOffset", "getTextAtOffset", "getTextAfterOffset"):
                    where = "%s: %s(%d, %s)" % (what, question, offset, kind)
                    try:
                        piece, start, end = getattr(text, question)(offset, boundary)
                    except Exception as error:  # no reply: the program is stuck
                        type(self).stuck = True
                        self.fail("%s went unanswered (%s); %s" % (where, error, screenreader.program_output(self.process)))
                    if piece:
                        self.assertTrue(0 <= start < end <= n, where)
                        self.assertEqual(piece, whole[start:end], where)

    def test_answer_boxes(self):
        for answer in ANSWERS:
            for box in self.boxes:
                what = "%s holding %r" % (box.name, answer)
                box.queryEditableText().setTextContents(answer)
                text = box.queryText()
                self.assertEqual(text.getText(0, -1), answer, what)
                self.ask_everything(box, what)
                # Read back whole with the caret at its end.
                text.setCaretOffset(len(answer))
                line = text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
                self.assertEqual(line, answer, what)

    def open_text_window(self, press, title):
        """Presses the controls named in press in turn; the read-only text
        box of the window titled title that comes."""
        for name in press:
            control = screenreader.wait_for(
                lambda: next((n for n in screenreader.descendants(self.app) if n.name == name
                              and n.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_MENU_ITEM)), None), 10)
            self.assertIsNotNone(control, name)
            control.queryAction().doAction(0)

        def text_box():
            for frame in (self.app.getChildAtIndex(i) for i in range(self.app.childCount)):
                if frame is not None and frame.name.startswith(title):
                    boxes = screenreader.descendants(frame, pyatspi.ROLE_TEXT)
                    return boxes[0] if boxes else None
            return None

        box = screenreader.wait_for(text_box, TIMEOUT)
        self.assertIsNotNone(box, "no text box in the window " + title)
        return box

    def test_help_text(self):
        box = self.open_text_window(["バージョン情報(A)"], "バージョン情報")
        self.ask_everything(box, "the help text", edges)

    def test_paper_text(self):
        # The paper's words, in their read-only box on the 問 題 tab, once
        # the page has been read into it.
        def paper_words():
            boxes = [n for n in screenreader.descendants(self.app, pyatspi.ROLE_TEXT) if n.get_name() == "問題文"]
            return boxes[0] if boxes and boxes[0].queryText().characterCount > 1000 else None

        box = screenreader.wait_for(paper_words, TIMEOUT)
        self.assertIsNotNone(box, "the paper's words never came")
        self.ask_everything(box, "the paper's words", edges)

    def test_pass_line_text(self):
        box = self.open_text_window(["得\u3000点", "合格率"], "合格ライン")
        self.ask_everything(box, "the pass-line text", edges)


if __name__ == "__main__":
    PROGRAM = sys.argv[1]
    unittest.main(argv=[sys.argv[0], "-v"])
