// The time-up sound as the player sees it: the commands, their order, and
// the sound file's path.

#include "examfixture.h"
#include "soundcues.h"

#include <QTest>

class TestSoundCues : public QObject
{
    Q_OBJECT

private slots:
    void everyTickOpensTheSound();
    void timeUpTickOpensRewindsAndPlays();
    void scriptletEventBeforeStart();
    void scriptletEventRestartsTheSound();
};

void TestSoundCues::everyTickOpensTheSound()
{
    ExamFixture exam(u"/opt/mavo/Zikan.wav"_s);
    exam.session.start();
    QCOMPARE(exam.player.log, QStringList()); // Start opens nothing

    for (int s = 1; s <= 3; ++s) {
        exam.now = Minute0 + s;
        exam.session.tick();
    }
    const QStringList once{u"FileName=/opt/mavo/Zikan.wav"_s, u"Open"_s};
    QCOMPARE(exam.player.log, once + once + once);
}

void TestSoundCues::timeUpTickOpensRewindsAndPlays()
{
    ExamFixture exam(u"/home/student/.local/lib/mavo/Zikan.wav"_s);
    exam.session.start();
    exam.now = Minute0 + 59 * 60;
    exam.session.tick();
    QCOMPARE(exam.session.clock().RemainingMinutes(), 1);

    exam.player.log.clear();
    exam.now = Minute0 + 60 * 60;
    exam.session.tick();

    QCOMPARE(exam.session.clock().state(), ClockState::TimeUp);
    QCOMPARE(exam.player.log,
             (QStringList{u"FileName=/home/student/.local/lib/mavo/Zikan.wav"_s, u"Open"_s, u"Prev"_s, u"Play"_s}));
    QVERIFY(!exam.view.timerRunning);
}

void TestSoundCues::scriptletEventBeforeStart()
{
    // Nothing is open yet: the player gets the two commands and has nothing
    // to play; the rest of the window is untouched.
    ExamFixture exam;
    exam.session.playChime();
    QCOMPARE(exam.player.log, (QStringList{u"Prev"_s, u"Play"_s}));
    QCOMPARE(exam.session.clock().state(), ClockState::Idle);
    QCOMPARE(exam.view.clockUpdates, 0);
    QCOMPARE(exam.session.total(), std::nullopt);
}

void TestSoundCues::scriptletEventRestartsTheSound()
{
    ExamFixture exam;
    exam.session.start();
    exam.now = Minute0 + 1;
    exam.session.tick();
    exam.player.log.clear();

    exam.session.playChime();
    QCOMPARE(exam.player.log, (QStringList{u"Prev"_s, u"Play"_s}));
    QCOMPARE(exam.session.clock().state(), ClockState::Running);
    QCOMPARE(exam.session.clock().RemainingMinutes(), 60);
}

QTEST_GUILESS_MAIN(TestSoundCues)
#include "tst_soundcues.moc"
