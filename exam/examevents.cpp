#include "examevents.h"

#include "examcontrols.h"
#include "marking.h"
#include "passline.h"

ExamEvents::ExamEvents(ExamControls &controls, ExamWindows &windows, ClockSource now,
                       QString appFolder)
    : m_controls(controls)
    , m_windows(windows)
    , m_sound(controls, std::move(appFolder))
    , m_clock(controls, m_sound, std::move(now))
{
}

void ExamEvents::handle(ExamEvent event)
{
    switch (event) {
    case ExamEvent::StartClicked:
        m_clock.start();
        break;
    case ExamEvent::TimerTick:
        m_clock.tick();
        break;
    case ExamEvent::ScoreClicked:
        Score(m_controls, m_clock);
        break;
    case ExamEvent::PassRateClicked:
        passRate();
        break;
    case ExamEvent::ScriptletEvent:
        m_sound.PlaySound();
        break;
    case ExamEvent::AboutChosen:
        m_windows.showHelpWindow();
        break;
    case ExamEvent::ExitChosen:
        m_windows.exitProgram();
        break;
    }
}

void ExamEvents::passRate()
{
    // With no score yet the exam window itself is "shown": it is already
    // open and active, so nothing happens.
    if (const auto window = passLineWindowFor(m_controls.scoreCaption()))
        m_windows.showPassLineWindow(*window);
}
