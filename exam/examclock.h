#pragma once

// The 60-minute exam clock. Start shows "1:00"; each tick counts the
// wall-clock minute boundaries (second 0) passed since Start or since the
// previous tick, so a minute is counted exactly once however late or early
// the ticks fall, and the first minute ends at the first second 0 after
// Start. At "0:00" the clock disables its timer and plays the time-up sound.
//
// The wall clock is read through ClockSource so tests set the time. Minute
// boundaries are counted in seconds since the epoch, which a daylight-saving
// change cannot move; a clock set backwards counts nothing until it passes
// the last counted boundary again.

#include <QString>
#include <QtGlobal>

#include <functional>

class ExamControls;
class SoundCues;

// Seconds since the epoch, now.
using ClockSource = std::function<qint64()>;
ClockSource systemClock();

class ExamClock
{
public:
    static constexpr qint16 ExamMinutes = 60;

    ExamClock(ExamControls &controls, SoundCues &sound, ClockSource now);

    void start();
    void tick();
    // The first steps of scoring: Start enabled, display empty, timer off.
    void stop();

    qint16 RemainingMinutes() const { return m_remainingMinutes; }

    // "h:mm": 60 is "1:00", 5 is "0:05".
    static QString render(int minutes);

private:
    ExamControls &m_controls;
    SoundCues &m_sound;
    ClockSource m_now;
    qint16 m_remainingMinutes = 0;
    qint64 m_lastCountedMinute = 0; // minutes since the epoch
};
