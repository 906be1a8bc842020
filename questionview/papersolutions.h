#pragma once

// The paper's worked solutions, put into the page only when the exam window
// says so (once the answers are marked) and taken out again when it says
// so (a new Start). Until then nothing of them is in the page: not in its
// text, not in what a screen reader is given of it. They are built into the
// program (content/solutions.html in the resources, which the page cannot
// read), not a file beside the paper. Each solution goes at the end of its
// problem's section (pagenames.h), by a script of the program's own world;
// a paper loaded again while they are shown gets them again.

#include <QObject>
#include <QString>

#include <functional>

class QWebEnginePage;

class PaperSolutions : public QObject
{
    Q_OBJECT

public:
    // solutions: their HTML, one <section> per problem. changed() is called
    // after the page has been changed by a call of show(), not by a load.
    PaperSolutions(QWebEnginePage *page, QString solutions, std::function<void()> changed, QObject *parent);

    // Shown from now on, or taken out.
    void show(bool shown);

    // The worked solutions built into the program; empty if it was built
    // without them.
    static QString builtIn();

private:
    void put();

    QWebEnginePage *m_page;
    const QString m_solutions;
    std::function<void()> m_changed;
    bool m_shown = false;
};
