#pragma once

// Keeps every window of the program to one instance. The exam window is
// created at start; the help and pass-line windows are created when first
// shown, destroyed when closed, and created afresh when shown again. Exit
// closes the exam window, then the pass-line windows 1 to 6, then the help
// window.

#include "examcontrols.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class ExamWindow;

class WindowRegistry : public ExamWindows
{
public:
    using Factory = std::function<QWidget *()>;

    // The exam window reads its question paper from questionDocument.
    explicit WindowRegistry(QString questionDocument);
    ~WindowRegistry() override;

    // Creates frmMavo, centred on the screen, and shows it.
    ExamWindow *showExamWindow();

    // How the information windows are made; until one is set, asking for
    // that window opens nothing.
    void setHelpWindowFactory(Factory factory) { m_helpFactory = std::move(factory); }
    void setPassLineWindowFactory(std::function<QWidget *(int n)> factory)
    {
        m_passLineFactory = std::move(factory);
    }

    // ExamWindows
    void showPassLineWindow(int n) override;
    void showHelpWindow() override;
    void exitProgram() override;

    // The open window, or null.
    ExamWindow *examWindow() const;

private:
    static void showOrRaise(QPointer<QWidget> &window, const Factory &factory);

    QString m_questionDocument;
    QPointer<QWidget> m_exam;
    std::array<QPointer<QWidget>, 6> m_passLine;
    QPointer<QWidget> m_help;
    Factory m_helpFactory;
    std::function<QWidget *(int)> m_passLineFactory;
};
