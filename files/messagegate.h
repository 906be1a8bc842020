#pragma once

// Every line written to standard error on the program's behalf passes here:
// the program's own, Qt's warnings, and what the web engine's Chromium and
// other libraries write straight to the process's standard error (which
// gateStandardError() turns into a pipe the gate reads). Text from outside
// can be in such a line (a warning may quote a page's text or a file's
// name) and a page can make Qt or Chromium write thousands of lines a
// second, so each line is made printable (printable.h; a backslash, which
// the program's own lines already use for escapes, is kept) and cut short,
// each kind of line (its start, numbers aside) is written the first few
// times only, and what repeats is counted, with one line at the 10th,
// 100th, 1,000th ... left out. Standard error stays small whatever a page
// does. The program's own lines (the category programLines, which
// TroubleLog writes in, each kind once already) always pass, however many
// lines of others came before. A message of several lines keeps them,
// those after the first indented under it. The web engine's account of its
// graphics is left out unless QT_LOGGING_RULES asks for it; with
// MAVO_RAW_STDERR=1 in the environment, for a school's support, every line
// goes through as it was written. Qt Core only.

#include <QLoggingCategory>
#include <QStringList>

Q_DECLARE_LOGGING_CATEGORY(programLines)

void installMessageGate();

// Qt's own messages that start with one of starts are not written; line,
// the program's own words for what they mean, is written in their place,
// once, when the first of them comes. (Not with MAVO_RAW_STDERR=1.)
void sayInOwnWords(const QStringList &starts, const QString &line);

// Points the process's standard error (descriptor 2, which the web engine's
// processes inherit) at a pipe that a thread of the gate's reads line by
// line, keeping at most a few lines' worth of any one; the gate then writes
// to the standard error the process was given. The thread is never waited
// for: it ends with the process. Before any other thread starts.
void gateStandardError();
