#include "windowregistry.h"

#include "examclock.h"
#include "examwindow.h"
#include "soundcues.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

WindowRegistry::WindowRegistry(QString questionDocument)
    : m_questionDocument(std::move(questionDocument))
{
}

// Windows still open belong to Qt's own top-level list and are deleted with
// the application.
WindowRegistry::~WindowRegistry() = default;

ExamWindow *WindowRegistry::showExamWindow()
{
    if (!m_exam) {
        auto *window = new ExamWindow(*this, systemClock(), GetAppFolder(), m_questionDocument);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->adjustSize();
        window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(),
                                                QGuiApplication::primaryScreen()->availableGeometry()));
        m_exam = window;
    }
    m_exam->show();
    m_exam->raise();
    m_exam->activateWindow();
    return examWindow();
}

ExamWindow *WindowRegistry::examWindow() const
{
    return qobject_cast<ExamWindow *>(m_exam.data());
}

void WindowRegistry::showOrRaise(QPointer<QWidget> &window, const Factory &factory)
{
    if (!window) {
        if (!factory)
            return;
        window = factory();
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void WindowRegistry::showPassLineWindow(int n)
{
    Q_ASSERT(n >= 1 && n <= int(m_passLine.size()));
    showOrRaise(m_passLine[n - 1], m_passLineFactory ? Factory([this, n] { return m_passLineFactory(n); })
                                                     : Factory());
}

void WindowRegistry::showHelpWindow()
{
    showOrRaise(m_help, m_helpFactory);
}

void WindowRegistry::exitProgram()
{
    // A window that is not open is skipped.
    const auto closeIfOpen = [](const QPointer<QWidget> &window) {
        if (window)
            window->close();
    };
    closeIfOpen(m_exam);
    for (const QPointer<QWidget> &window : m_passLine)
        closeIfOpen(window);
    closeIfOpen(m_help);
}
