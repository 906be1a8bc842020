#pragma once

// What is wrong with a question paper's contents, if anything: empty, not
// UTF-8, or not starting with HTML markup. Read in pieces, so that a paper of
// any size costs little memory. Qt Core only.

#include <QStringList>

class QIODevice;

struct PaperContents
{
    QStringList problems; // in plain words; empty: nothing wrong
    bool empty = false;
    bool utf8 = true;
};

// Reads paper to its end.
PaperContents inspectPaper(QIODevice &paper);
