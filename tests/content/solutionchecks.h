#pragma once

// Checks of the worked solutions: content/solutions.md against the answer key
// and content/solutions.html, the sections the program puts into the paper
// after scoring, against what the paper may hold. Each returns what is
// wrong, one entry a fault, empty when all is well.

#include <QSet>
#include <QString>
#include <QStringList>

struct ExamItem;

// The item's row of its problem's table (解答欄, 正解, 配点) and the bold
// answer after its bold label (**エオカキ** … **−258**) against the key.
QStringList keyDisagreements(const QString &markdown, const ExamItem &item);

// Five sections s1..s5 in order, titled; every formula hidden from screen
// readers and followed by its spoken form, no formula markup or notation
// outside one; no script, event attribute or external address; ids unique
// and none of paperIds. The page must be well formed.
QStringList pageDisagreements(const QString &html, const QSet<QString> &paperIds);
