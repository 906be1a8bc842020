// The exam clock with a wall clock the test sets: minutes are counted at
// second 0 of the wall clock, exactly once each, however the ticks fall.

#include "examfixture.h"

#include <QTest>

Q_DECLARE_METATYPE(ClockState)

class TestExamClock : public QObject
{
    Q_OBJECT

private slots:
    void firstMinuteEndsAtSecondZero_data();
    void firstMinuteEndsAtSecondZero();
    void irregularTicks_data();
    void irregularTicks();
    void wallClockSetBack();
    void ticksWhileStoppedCountNothing_data();
    void ticksWhileStoppedCountNothing();
};

namespace {

// The clock alone, on a wall clock the test sets.
struct ClockFixture
{
    qint64 now = Minute0;
    ExamClock clock{[this] { return now; }};
};

int secondsUntil(ClockFixture &f, int minutes)
{
    return ::secondsUntil(f.now, minutes, [&] { f.clock.tick(); }, [&] { return f.clock.reading().remainingMinutes; });
}

} // namespace

void TestExamClock::firstMinuteEndsAtSecondZero_data()
{
    QTest::addColumn<int>("startSecond");
    QTest::addColumn<int>("firstMinuteSeconds");

    QTest::newRow("start at second 40") << 40 << 20;
    QTest::newRow("start at second 59") << 59 << 1;
    QTest::newRow("start at second 0") << 0 << 60;
    QTest::newRow("start at second 1") << 1 << 59;
}

void TestExamClock::firstMinuteEndsAtSecondZero()
{
    QFETCH(int, startSecond);
    QFETCH(int, firstMinuteSeconds);

    ClockFixture f;
    f.now = Minute0 + startSecond;
    f.clock.start();
    QCOMPARE(f.clock.reading().state, ClockState::Running);
    QCOMPARE(f.clock.reading().remainingMinutes, 60);

    QCOMPARE(secondsUntil(f, 59), firstMinuteSeconds);
    // The other 59 minutes are whole wall-clock minutes.
    QCOMPARE(secondsUntil(f, 0), 59 * 60);
    QCOMPARE(f.clock.reading().state, ClockState::TimeUp);
}

void TestExamClock::irregularTicks_data()
{
    QTest::addColumn<QList<int>>("tickSeconds"); // seconds after Minute0
    QTest::addColumn<int>("remaining");

    // Started at Minute0 + 30 in every row.
    QTest::newRow("late tick skips second 0") << QList<int>{58, 61} << 59;
    QTest::newRow("two ticks in one second 0") << QList<int>{60, 60} << 59;
    QTest::newRow("early and late tick around second 0") << QList<int>{59, 60, 61} << 59;
    QTest::newRow("stall of 10.5 minutes passes 11 boundaries") << QList<int>{45, 45 + 630} << 49;
    QTest::newRow("one tick a minute apart at second 30") << QList<int>{90, 150, 210} << 57;
}

void TestExamClock::irregularTicks()
{
    QFETCH(QList<int>, tickSeconds);
    QFETCH(int, remaining);

    ClockFixture f;
    f.now = Minute0 + 30;
    f.clock.start();
    for (int s : tickSeconds) {
        f.now = Minute0 + s;
        f.clock.tick();
    }
    QCOMPARE(f.clock.reading().remainingMinutes, remaining);
    QVERIFY(f.clock.isRunning());
}

void TestExamClock::wallClockSetBack()
{
    ClockFixture f;
    f.now = Minute0 + 30;
    f.clock.start();
    f.now = Minute0 + 60;
    QVERIFY(f.clock.tick().minuteCounted);
    QCOMPARE(f.clock.reading().remainingMinutes, 59);

    // Set back five minutes: the boundaries already counted are not counted again.
    for (qint64 s = Minute0 - 240; s < Minute0 + 120; ++s) {
        f.now = s;
        QVERIFY(!f.clock.tick().minuteCounted);
        QCOMPARE(f.clock.reading().remainingMinutes, 59);
    }
    f.now = Minute0 + 120;
    QVERIFY(f.clock.tick().minuteCounted);
    QCOMPARE(f.clock.reading().remainingMinutes, 58);
}

void TestExamClock::ticksWhileStoppedCountNothing_data()
{
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("runOut");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<ClockState>("state");
    QTest::addColumn<int>("remaining");

    QTest::newRow("never started") << false << false << false << ClockState::Idle << 0;
    QTest::newRow("stopped at 0:57") << true << false << true << ClockState::Idle << 57;
    QTest::newRow("after time-up") << true << true << false << ClockState::TimeUp << 0;
    QTest::newRow("stopped after time-up") << true << true << true << ClockState::Idle << 0;
}

void TestExamClock::ticksWhileStoppedCountNothing()
{
    QFETCH(bool, started);
    QFETCH(bool, runOut);
    QFETCH(bool, stopped);
    QFETCH(ClockState, state);
    QFETCH(int, remaining);

    ClockFixture f;
    if (started) {
        f.clock.start();
        QCOMPARE(secondsUntil(f, runOut ? 0 : 57), runOut ? 3600 : 180);
    }
    if (stopped)
        f.clock.stop();
    QCOMPARE(f.clock.reading().state, state);

    // An hour of ticks that a stopped timer would never deliver.
    for (int s = 0; s < 3600; s += 7) {
        f.now += 7;
        const ExamClock::TickResult result = f.clock.tick();
        QVERIFY(!result.minuteCounted);
        QVERIFY(!result.timeUp);
    }
    QCOMPARE(f.clock.reading().state, state);
    QCOMPARE(f.clock.reading().remainingMinutes, remaining);
}

QTEST_GUILESS_MAIN(TestExamClock)
#include "tst_examclock.moc"
