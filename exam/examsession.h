#pragma once

// One attempt at the paper, and the exam window's seven events. The session
// owns the attempt's state: the clock (RemainingMinutes, whether it runs),
// the last total and the circle marks. After each operation it tells the
// window what to show through ExamControls; from the window it reads only
// the answers and ticks, when marking. Start and Score are orchestrated
// here and nowhere else.
//
//   Start  clock starts at 60; score cleared, marks hidden; show
//   Tick   clock counts; sound prepared; at time-up the chime plays
//   Score  clock stops; answers read and marked; show clock, marks, total

#include "examclock.h"
#include "marking.h"
#include "soundcues.h"

#include <optional>

class ExamControls;
class ExamWindows;
class Player;

enum class ExamEvent {
    StartClicked,    // cmdスタート
    TimerTick,       // tmr時間
    ScoreClicked,    // cmd得点
    PassRateClicked, // cmd合格率
    ScriptletEvent,  // custom event of the document in Scriptlet1
    AboutChosen,     // mnuAbout
    ExitChosen,      // mnuExit
};

class ExamSession
{
public:
    ExamSession(ExamControls &controls, Player &player, ExamWindows &windows, ClockSource now,
                QString appFolder);

    // Routes each event to its one operation.
    void handle(ExamEvent event);

    void start();
    void tick();
    void Score();
    // Opens the pass-line window of the last total; nothing when not scored
    // since Start.
    void passRate();

    const ExamClock &clock() const { return m_clock; }
    // Empty before the first Score and after every Start.
    std::optional<int> total() const { return m_total; }
    const ItemMarks &marks() const { return m_marks; }

private:
    AnswerSheet readAnswerSheet() const;
    void showClock();

    ExamControls &m_controls;
    ExamWindows &m_windows;
    SoundCues m_sound;
    ExamClock m_clock;
    std::optional<int> m_total;
    ItemMarks m_marks{};
};
