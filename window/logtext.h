#pragma once

// Lines the program writes about its files and the question paper's page.
// Names and page text come from outside: a file name or a page's console
// message may hold an escape sequence, a newline or a NUL, which would
// forge or hide lines on the student's terminal. They are written escaped
// and cut short, and trouble that repeats (a page naming thousands of
// missing files) takes one line and a count, not one line each.
// Qt Core only.

#include <QString>
#include <QStringView>

#include <vector>

// text with every control character (C0, DEL, C1, line and paragraph
// separators, bidirectional overrides) and the backslash written as an
// escape, cut to about limit characters with "…" after.
QString printable(QStringView text, qsizetype limit = 200);

class TroubleLog
{
public:
    // source starts every line: the objectName of the control in trouble.
    explicit TroubleLog(const QString &source);
    // One line for each kind that came again: how many lines were left out.
    ~TroubleLog();

    TroubleLog(const TroubleLog &) = delete;
    TroubleLog &operator=(const TroubleLog &) = delete;

    // Writes message (already made printable) for the first shown lines of
    // kind; later ones of that kind are only counted.
    void report(const QString &kind, const QString &message, qint64 shown = 1);

private:
    struct Kind
    {
        QString name;
        qint64 written = 0;
        qint64 leftOut = 0;
    };

    const QString m_source;
    std::vector<Kind> m_kinds; // a handful: the kinds are the program's own words
};
