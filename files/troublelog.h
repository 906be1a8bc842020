#pragma once

// The program's one way of saying that something is wrong with a file, the
// page or the sound: each kind of trouble is written once (or the first few
// times), and what repeats (a page naming thousands of missing files) is
// only counted, with one line for the count when the log ends. Messages are
// made printable (printable.h) by whoever writes them. Qt Core only.

#include <QString>

#include <vector>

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
