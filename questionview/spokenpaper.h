#pragma once

// The question paper for a screen reader: Orca reads a web view inside a Qt
// program only as "document", but it reads Qt's own read-only text boxes
// line by line and by Say All. So while a screen reader runs, a text box
// txt問題文 holds the paper's words as SpokenPaperScript reads them from the
// page the view shows, made again each time the paper is loaded. It lies
// in the view's place, under it (the eye still sees only the page), is a
// keyboard stop of the paper's just before the page, and follows the view
// as it is moved, shown and hidden. With no screen reader nothing is built
// until one starts.

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QPlainTextEdit;
class QWebEnginePage;
class QWebEngineView;

class SpokenPaper : public QObject, private QAccessible::ActivationObserver
{
public:
    // Beside view, in its parent; a view without a parent gets nothing.
    // built() is called when the text box has been made after a screen
    // reader started.
    SpokenPaper(QWebEngineView *view, std::function<void()> built);
    ~SpokenPaper() override;

    // Reads the page again, changed without a load (the solutions put in);
    // nothing while no screen reader runs.
    void readAgain();

    // The text box, while a screen reader runs; nullptr before.
    QWidget *textBox() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void accessibilityActiveChanged(bool active) override;
    void build();
    void readPaper();

    QWebEngineView *m_view;
    std::function<void()> m_built;
    QPointer<QPlainTextEdit> m_text;
    QString m_shown; // the words in the box
};
