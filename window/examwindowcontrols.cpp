#include "examwindowcontrols.h"

#include "answerband.h"
#include "examlayout.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

ExamWindowControls::ExamWindowControls(const Widgets &widgets)
    : m_widgets(widgets)
{
}

QString ExamWindowControls::answerText(int item) const
{
    return m_widgets.answers->answerText(item);
}

int ExamWindowControls::boxValue(int item, int box) const
{
    return m_widgets.answers->boxValue(item, box);
}

void ExamWindowControls::showClock(ClockState state, int remainingMinutes)
{
    m_widgets.start->setEnabled(state == ClockState::Idle);

    // Started only when it is not running, so a counted minute keeps the
    // timer's phase.
    const bool running = state == ClockState::Running;
    if (running && !m_widgets.timer->isActive())
        m_widgets.timer->start();
    else if (!running)
        m_widgets.timer->stop();

    m_widgets.time->setText(state == ClockState::Idle ? QString()
                                                      : ExamClock::render(remainingMinutes));
}

void ExamWindowControls::showScore(std::optional<int> total)
{
    // The score label sizes itself to its caption from its fixed left edge.
    const QRect place = toPixels(ExamLayout::Window::Score);
    const QString caption = total ? QString::number(*total) : QString();
    m_widgets.score->setText(caption);
    const int width = caption.isEmpty() ? place.width()
                                        : m_widgets.score->fontMetrics().horizontalAdvance(caption);
    m_widgets.score->setGeometry(place.left(), place.top(), width, place.height());
}

void ExamWindowControls::showMarks(const ItemMarks &marks)
{
    for (int item = 1; item <= int(marks.size()); ++item)
        m_widgets.answers->setMarkVisible(item, marks[item - 1]);
}
