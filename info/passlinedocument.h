#pragma once

// The reference table that all six pass-line windows show: the pass lines of
// the seven former imperial universities, three faculties each. The table is
// kept as data (the entries and the subject lines they share) and laid out
// into the lines the windows display, every column at its half-width cell,
// aligned with full-width spaces.

#include <QStringList>

namespace PassLineDocument {

// The displayed lines, in order: the column heads, an empty line, then five
// lines and an empty line for each of the 21 entries (128 lines).
QStringList lines();
// The same, one paragraph per line.
QString text();

} // namespace PassLineDocument
