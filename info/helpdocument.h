#pragma once

// The help window's document: what the program is, the files it is made of
// (with the sizes and dates of the installation it describes), how it is
// installed, what it needs to run, and how to sit the exam. Plain lines at
// most 83 half-width cells wide, indented and aligned with full-width spaces;
// only a command to type runs past that, since it always stands whole on a
// line of its own.
// The same lines make the help text file that an installation carries.

#include <QDateTime>
#include <QStringList>

struct Installation;

namespace HelpDocument {

inline constexpr int WidestLine = 83;

QStringList lines(const Installation &installation);
// The same, one paragraph per line.
QString text(const Installation &installation);

// A file's size in KB, rounded up, and its date as "yy/mm/dd".
QString sizeInKilobytes(qint64 bytes);
QString shortDate(const QDateTime &modified);

} // namespace HelpDocument
