#pragma once

// Every line written to standard error on the program's behalf passes here:
// the program's own, Qt's warnings and what the web engine passes on
// through Qt. Text from outside can be in such a line (a web-channel warning
// quotes the page's message whole) and a page can make Qt warn thousands of
// times a second, so each line is made printable (printable.h; a backslash,
// which the program's own lines already use for escapes, is kept) and cut
// short, each kind of line is written the first few times only, and what
// repeats is counted, with one line at the 10th, 100th, 1,000th ... left
// out. Standard error stays small whatever a page does. The program's own
// lines (the category programLines, which TroubleLog writes in, each kind
// once already) always pass, however many lines of others came before.
// Qt Core only.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(programLines)

void installMessageGate();
