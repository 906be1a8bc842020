#pragma once

// Width of text in half-width cells, as the information windows' fixed-pitch
// font draws it: a character that code page 932 stores in one byte (ASCII and
// the half-width katakana) takes one cell, every other character two. The
// documents of the help and pass-line windows are aligned by this count.

#include <QString>
#include <QStringView>

int halfWidthCells(QStringView text);

// text followed by full-width spaces (U+3000) up to cell `cell`; one
// half-width space makes up an odd remainder. Text already at or past the
// cell is returned unchanged.
QString padToCell(const QString &text, int cell);

// Builds a line column by column: each piece starts at its cell, the gap
// before it filled as padToCell fills it.
class CellLine
{
public:
    // cell must not lie left of the text so far.
    CellLine &at(int cell, QStringView piece);
    const QString &text() const { return m_text; }

private:
    QString m_text;
};
