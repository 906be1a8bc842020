#include "examsession.h"

#include "answerkey.h"
#include "examcontrols.h"
#include "passline.h"

ExamSession::ExamSession(ExamControls &controls, Player &player, ExamWindows &windows,
                         ClockSource now, QString appFolder)
    : m_controls(controls)
    , m_windows(windows)
    , m_sound(player, std::move(appFolder))
    , m_clock(std::move(now))
{
}

void ExamSession::handle(ExamEvent event)
{
    switch (event) {
    case ExamEvent::StartClicked:
        start();
        break;
    case ExamEvent::TimerTick:
        tick();
        break;
    case ExamEvent::ScoreClicked:
        Score();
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

void ExamSession::start()
{
    // The answers already entered stay as they are.
    m_clock.start();
    m_total.reset();
    m_marks.fill(false);

    showClock();
    m_controls.showScore(m_total);
    m_controls.showMarks(m_marks);
}

void ExamSession::tick()
{
    if (!m_clock.isRunning())
        return;

    const ExamClock::TickResult result = m_clock.tick();
    if (result.minuteCounted)
        showClock(); // at time-up this also stops the window's timer
    m_sound.prepareTimeUpSound();
    if (result.timeUp)
        m_sound.PlaySound();
}

void ExamSession::Score()
{
    // The timer stops before any answer is read, so no tick runs during marking.
    m_clock.stop();
    showClock();

    const Marking marking = mark(readAnswerSheet());
    m_marks = marking.right;
    m_total = marking.total;

    m_controls.showMarks(m_marks);
    m_controls.showScore(m_total);
}

void ExamSession::passRate()
{
    // With no score the exam window itself is "shown": it is already open
    // and active, so nothing happens.
    if (!m_total)
        return;
    if (const auto window = passLineWindowFor(*m_total))
        m_windows.showPassLineWindow(*window);
}

AnswerSheet ExamSession::readAnswerSheet() const
{
    AnswerSheet sheet;
    for (const ExamItem &item : AnswerKey::items()) {
        if (item.kind == ItemKind::TypedAnswer) {
            sheet.setAnswer(item.number, m_controls.answerText(item.number));
            continue;
        }
        for (int box = 1; box <= item.boxCount; ++box)
            sheet.setTicked(item.number, box, m_controls.boxValue(item.number, box) == 1);
    }
    return sheet;
}

void ExamSession::showClock()
{
    m_controls.showClock(m_clock.state(), m_clock.RemainingMinutes());
}
