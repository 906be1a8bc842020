#include "examclock.h"

#include "answerkey.h"
#include "examcontrols.h"
#include "soundcues.h"

#include <QDateTime>

#include <algorithm>

namespace {

// Floor division, so that times before the epoch fall in the right minute.
qint64 minuteOf(qint64 secondsSinceEpoch)
{
    qint64 minute = secondsSinceEpoch / 60;
    if (secondsSinceEpoch % 60 < 0)
        --minute;
    return minute;
}

const QString TimeUpCaption = QStringLiteral("0:00");

} // namespace

ClockSource systemClock()
{
    return [] { return QDateTime::currentSecsSinceEpoch(); };
}

ExamClock::ExamClock(ExamControls &controls, SoundCues &sound, ClockSource now)
    : m_controls(controls)
    , m_sound(sound)
    , m_now(std::move(now))
{
}

QString ExamClock::render(int minutes)
{
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

void ExamClock::start()
{
    m_controls.setTimerEnabled(true);
    m_remainingMinutes = ExamMinutes;
    m_lastCountedMinute = minuteOf(m_now());
    m_controls.setTimeCaption(render(m_remainingMinutes));
    m_controls.setStartEnabled(false);
    m_controls.setScoreCaption(QString());
    for (int item = 1; item <= AnswerKey::ItemCount; ++item)
        m_controls.setMarkVisible(item, false);
}

void ExamClock::tick()
{
    const qint64 minute = minuteOf(m_now());
    if (minute > m_lastCountedMinute) {
        const qint64 passed = minute - m_lastCountedMinute;
        m_lastCountedMinute = minute;
        m_remainingMinutes = qint16(std::max<qint64>(0, m_remainingMinutes - passed));
        m_controls.setTimeCaption(render(m_remainingMinutes));
    }

    m_sound.prepareTimeUpSound();

    if (m_controls.timeCaption() == TimeUpCaption) {
        m_controls.setTimerEnabled(false);
        m_sound.PlaySound();
    }
}

void ExamClock::stop()
{
    m_controls.setStartEnabled(true);
    m_controls.setTimeCaption(QString());
    m_controls.setTimerEnabled(false);
}
