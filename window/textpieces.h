#pragma once

// Where the pieces of a text lie that a screen reader asks for: the
// character, word, sentence, line or paragraph at an offset, or the one just
// before or after it. Qt 6.4's own answer loops forever at the end of a word
// (its boundary finder says -1 there, which the loop takes for a boundary
// still ahead), and a screen reader that asks it holds the exam up for good;
// this one always ends, whatever the offset. The pieces of one kind follow
// each other without a gap and cover the text: words and the runs between
// them, sentences with their trailing spaces, lines with their line break.

#include <QAccessible>
#include <QString>

// [start, end) in UTF-16 units; both -1 when there is no such piece.
struct TextPiece
{
    int start = -1;
    int end = -1;

    bool operator==(const TextPiece &other) const { return start == other.start && end == other.end; }
    bool operator!=(const TextPiece &other) const { return !(*this == other); }
};

enum class PieceWhere { Before, At, After };

// offset -1 stands for the end of the text, as in Qt's own interfaces; any
// other offset outside the text is taken as the nearer end. At the end, the
// piece at the offset is the last one, except a character: there is none
// there, and the last character comes before it. NoBoundary's piece is the
// whole text, with nothing before or after it.
TextPiece textPiece(const QString &text, int offset, QAccessible::TextBoundaryType boundary,
                    PieceWhere where);
