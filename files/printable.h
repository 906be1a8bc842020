#pragma once

// Names and page text come from outside: a file name or a page's console
// message may hold an escape sequence, a newline or a NUL, which would
// forge or hide lines on the student's terminal. Every such text the
// program writes goes through printable(). Qt Core only.

#include <QString>
#include <QStringView>

// text with every control character (C0, DEL, C1, line and paragraph
// separators, bidirectional overrides) and the backslash written as an
// escape, cut to about limit characters with "…" after. Where the text is
// already printable (a line made so before) the backslash may be kept.
enum class Backslash { Escaped, Kept };
QString printable(QStringView text, qsizetype limit = 200, Backslash backslash = Backslash::Escaped);
