// The exam clock with a wall clock the test sets: minutes are counted at
// second 0 of the wall clock, exactly once each, however the ticks fall.

#include "examfixture.h"

#include <QTest>

class TestExamClock : public QObject
{
    Q_OBJECT

private slots:
    void rendering_data();
    void rendering();
    void firstMinuteEndsAtSecondZero_data();
    void firstMinuteEndsAtSecondZero();
    void ticksWithinAMinuteChangeNothing();
    void irregularTicks_data();
    void irregularTicks();
    void wallClockSetBack();
    void wholeExamEndsOnceAtZero();
    void stallPastTheEnd();
    void scoreWhileRunning();
    void startAgainAfterTimeUp();
};

namespace {

// Ticks once a second from the current time until the display shows
// caption; returns the seconds that took, or -1 after limit seconds.
int secondsUntil(ExamFixture &exam, const QString &caption, int limit = 3700)
{
    for (int s = 1; s <= limit; ++s) {
        ++exam.now;
        exam.press(ExamEvent::TimerTick);
        if (exam.controls.timeCaption() == caption)
            return s;
    }
    return -1;
}

int playCount(const InMemoryExamControls &controls)
{
    return int(controls.playerLog().count(u"Play"_s));
}

} // namespace

void TestExamClock::rendering_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("shown");

    QTest::newRow("sixty") << 60 << u"1:00"_s;
    QTest::newRow("fifty-nine") << 59 << u"0:59"_s;
    QTest::newRow("ten") << 10 << u"0:10"_s;
    QTest::newRow("five") << 5 << u"0:05"_s;
    QTest::newRow("zero") << 0 << u"0:00"_s;
}

void TestExamClock::rendering()
{
    QFETCH(int, minutes);
    QFETCH(QString, shown);
    QCOMPARE(ExamClock::render(minutes), shown);
}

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

    ExamFixture exam;
    exam.now = Minute0 + startSecond;
    exam.press(ExamEvent::StartClicked);
    QCOMPARE(exam.controls.timeCaption(), u"1:00"_s);
    QCOMPARE(exam.events.clock().RemainingMinutes(), 60);

    QCOMPARE(secondsUntil(exam, u"0:59"_s), firstMinuteSeconds);
    // The other 59 minutes are whole wall-clock minutes.
    QCOMPARE(secondsUntil(exam, u"0:00"_s), 59 * 60);
}

void TestExamClock::ticksWithinAMinuteChangeNothing()
{
    ExamFixture exam;
    exam.now = Minute0 + 10;
    exam.press(ExamEvent::StartClicked);
    for (int s = 11; s <= 59; ++s) {
        exam.now = Minute0 + s;
        exam.press(ExamEvent::TimerTick);
    }
    QCOMPARE(exam.controls.timeCaption(), u"1:00"_s);
    QCOMPARE(exam.events.clock().RemainingMinutes(), 60);
    QVERIFY(exam.controls.timerEnabled());
    QCOMPARE(playCount(exam.controls), 0);
}

void TestExamClock::irregularTicks_data()
{
    QTest::addColumn<QList<int>>("tickSeconds"); // seconds after Minute0
    QTest::addColumn<QString>("shown");

    // Started at Minute0 + 30 in every row.
    QTest::newRow("late tick skips second 0") << QList<int>{58, 61} << u"0:59"_s;
    QTest::newRow("two ticks in one second 0") << QList<int>{60, 60} << u"0:59"_s;
    QTest::newRow("early and late tick around second 0") << QList<int>{59, 60, 61} << u"0:59"_s;
    QTest::newRow("stall of 10.5 minutes passes 11 boundaries")
        << QList<int>{45, 45 + 630} << u"0:49"_s;
    QTest::newRow("one tick a minute apart at second 30")
        << QList<int>{90, 150, 210} << u"0:57"_s;
}

void TestExamClock::irregularTicks()
{
    QFETCH(QList<int>, tickSeconds);
    QFETCH(QString, shown);

    ExamFixture exam;
    exam.now = Minute0 + 30;
    exam.press(ExamEvent::StartClicked);
    for (int s : tickSeconds) {
        exam.now = Minute0 + s;
        exam.press(ExamEvent::TimerTick);
    }
    QCOMPARE(exam.controls.timeCaption(), shown);
}

void TestExamClock::wallClockSetBack()
{
    ExamFixture exam;
    exam.now = Minute0 + 30;
    exam.press(ExamEvent::StartClicked);
    exam.now = Minute0 + 60;
    exam.press(ExamEvent::TimerTick);
    QCOMPARE(exam.controls.timeCaption(), u"0:59"_s);

    // Set back five minutes: the boundaries already counted are not counted again.
    for (qint64 s = Minute0 - 240; s < Minute0 + 120; ++s) {
        exam.now = s;
        exam.press(ExamEvent::TimerTick);
        QCOMPARE(exam.controls.timeCaption(), u"0:59"_s);
    }
    exam.now = Minute0 + 120;
    exam.press(ExamEvent::TimerTick);
    QCOMPARE(exam.controls.timeCaption(), u"0:58"_s);
}

void TestExamClock::wholeExamEndsOnceAtZero()
{
    ExamFixture exam;
    exam.now = Minute0 + 25;
    exam.press(ExamEvent::StartClicked);

    QCOMPARE(secondsUntil(exam, u"0:00"_s), 59 * 60 + 35);
    QCOMPARE(exam.events.clock().RemainingMinutes(), 0);
    QVERIFY(!exam.controls.timerEnabled());
    QVERIFY(!exam.controls.startEnabled());
    QCOMPARE(playCount(exam.controls), 1);
    QCOMPARE(exam.controls.scoreCaption(), QString()); // time-up does not mark
}

void TestExamClock::stallPastTheEnd()
{
    // A laptop suspended through the end of the exam: the next tick ends it,
    // and the count stops at zero.
    ExamFixture exam;
    exam.press(ExamEvent::StartClicked);
    exam.now = Minute0 + 3 * 3600;
    exam.press(ExamEvent::TimerTick);

    QCOMPARE(exam.controls.timeCaption(), u"0:00"_s);
    QCOMPARE(exam.events.clock().RemainingMinutes(), 0);
    QVERIFY(!exam.controls.timerEnabled());
    QCOMPARE(playCount(exam.controls), 1);
}

void TestExamClock::scoreWhileRunning()
{
    ExamFixture exam;
    exam.answerRight(1);
    exam.press(ExamEvent::StartClicked);
    QCOMPARE(secondsUntil(exam, u"0:55"_s), 5 * 60);

    exam.press(ExamEvent::ScoreClicked);
    QCOMPARE(exam.controls.timeCaption(), QString());
    QVERIFY(!exam.controls.timerEnabled());
    QVERIFY(exam.controls.startEnabled());
    QCOMPARE(exam.controls.scoreCaption(), u"3"_s);
    QVERIFY(exam.controls.markVisible(1));

    // A fresh 60 minutes that hides the marks, clears the score and keeps the answers.
    exam.press(ExamEvent::StartClicked);
    QCOMPARE(exam.controls.timeCaption(), u"1:00"_s);
    QCOMPARE(exam.events.clock().RemainingMinutes(), 60);
    QVERIFY(!exam.controls.startEnabled());
    QVERIFY(exam.controls.timerEnabled());
    QCOMPARE(exam.controls.scoreCaption(), QString());
    QVERIFY(!exam.controls.markVisible(1));
    QCOMPARE(exam.controls.answerText(1), u"1"_s);
}

void TestExamClock::startAgainAfterTimeUp()
{
    ExamFixture exam;
    exam.press(ExamEvent::StartClicked);
    QVERIFY(secondsUntil(exam, u"0:00"_s) > 0);
    QVERIFY(!exam.controls.startEnabled()); // only Score leaves time-up

    exam.press(ExamEvent::ScoreClicked);
    QVERIFY(exam.controls.startEnabled());
    exam.press(ExamEvent::StartClicked);
    QCOMPARE(exam.controls.timeCaption(), u"1:00"_s);
    QVERIFY(exam.controls.timerEnabled());
    QCOMPARE(secondsUntil(exam, u"0:59"_s), 60);
}

QTEST_GUILESS_MAIN(TestExamClock)
#include "tst_examclock.moc"
