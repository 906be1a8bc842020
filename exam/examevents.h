#pragma once

// The exam window's seven events and the one operation each routes to. The
// window (or a test) owns the controls and the other windows; this class
// owns the clock and the sound cues and keeps RemainingMinutes.

#include "examclock.h"
#include "soundcues.h"

class ExamControls;
class ExamWindows;

enum class ExamEvent {
    StartClicked,    // cmdスタート
    TimerTick,       // tmr時間
    ScoreClicked,    // cmd得点
    PassRateClicked, // cmd合格率
    ScriptletEvent,  // custom event of the document in Scriptlet1
    AboutChosen,     // mnuAbout
    ExitChosen,      // mnuExit
};

class ExamEvents
{
public:
    ExamEvents(ExamControls &controls, ExamWindows &windows, ClockSource now, QString appFolder);

    void handle(ExamEvent event);

    const ExamClock &clock() const { return m_clock; }

private:
    void passRate();

    ExamControls &m_controls;
    ExamWindows &m_windows;
    SoundCues m_sound;
    ExamClock m_clock;
};
