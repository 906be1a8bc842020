#pragma once

// What a screen reader learns of a line edit (the answer boxes): its text,
// caret, selection, where each character is drawn, the pieces of its text
// (textpieces.h), and edits made through the reader. Qt 6.4's own answer
// loops forever when asked for the word at the end of an answer, and its
// text attributes make a reader read an answer back without its last
// character; this one answers every question about the text itself.

// Makes QAccessible build it for every QLineEdit; safe to call more than once.
void installLineEditAccessibility();
