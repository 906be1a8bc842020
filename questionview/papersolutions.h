#pragma once

// The paper's worked solutions, put into the page only when the exam window
// says so (once the answers are marked) and taken out again when it says
// so (a new Start). Until then nothing of them is in the page: not in its
// text, not in what a screen reader is given of it, and not anywhere the
// paper's own scripts could look. Each solution (<section class="solution"
// id="sN">) goes at the end of its problem's section (id "pN"), by a script
// of the program's own world, which runs with the paper's scripts off too;
// a paper loaded again while they are shown gets them again.

#include <QObject>
#include <QString>

#include <functional>

class QWebEnginePage;

class PaperSolutions : public QObject
{
    Q_OBJECT

public:
    // changed() is called after the page has been changed by a call of
    // show(), not by a load.
    PaperSolutions(QWebEnginePage *page, std::function<void()> changed, QObject *parent);

    // The solutions' HTML, shown from now on; empty takes them out.
    void show(const QString &solutions);

private:
    void put();

    QWebEnginePage *m_page;
    std::function<void()> m_changed;
    QString m_solutions;
};
