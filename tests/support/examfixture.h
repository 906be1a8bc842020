#pragma once

// A whole exam for logic tests: the session with a recording view, a
// recording player, an answer sheet the test fills in, and a wall clock the
// test sets.

#include "answerkey.h"
#include "examsession.h"
#include "marking.h"
#include "recordingplayer.h"
#include "recordingview.h"

using namespace Qt::StringLiterals;

// 2027-01-15 10:15:00 UTC: a whole minute, so second s of it is Minute0 + s.
constexpr qint64 Minute0 = 1'800'000'000 - 1'800'000'000 % 60;

struct ExamFixture
{
    explicit ExamFixture(QString chimeFile = u"/opt/mavo/Zikan.wav"_s)
        : session(key, view, player, [this] { return now; }, std::move(chimeFile))
    {
    }

    // Types the first accepted answer, or ticks the correct box alone.
    void answerRight(int item)
    {
        const ExamItem &entry = key.item(item);
        if (entry.kind == ItemKind::TypedAnswer) {
            sheet.setAnswer(item, entry.accepted.first());
        } else {
            for (int box = 1; box <= entry.boxCount; ++box)
                sheet.setTicked(item, box, box == entry.correctBox);
        }
    }
    // cmd得点 with the sheet as it stands.
    void score() { session.score(sheet); }

    int playCount() const { return int(player.log.count(u"Play"_s)); }

    const AnswerKey key = AnswerKey::paper();
    RecordingView view;
    RecordingPlayer player;
    AnswerSheet sheet;
    qint64 now = Minute0;
    ExamSession session;
};

// Moves now on a second and calls tick, again and again, until clock shows
// minutes left; returns the seconds that took, or -1 after limit seconds.
template<typename Tick>
int secondsUntil(qint64 &now, const ExamClock &clock, int minutes, Tick tick, int limit = 3700)
{
    for (int s = 1; s <= limit; ++s) {
        ++now;
        tick();
        if (clock.RemainingMinutes() == minutes)
            return s;
    }
    return -1;
}

// The same, through the session's tick.
inline int secondsUntil(ExamFixture &exam, int minutes)
{
    return secondsUntil(exam.now, exam.session.clock(), minutes, [&] { exam.session.tick(); });
}
