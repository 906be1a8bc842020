// The time-up sound as the player sees it: the commands, their order, and
// the sound file's path.

#include "examfixture.h"
#include "soundcues.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

class TestSoundCues : public QObject
{
    Q_OBJECT

private slots:
    void trailingSeparator_data();
    void trailingSeparator();
    void appFolderIsTheProgramsFolder();
    void everyTickOpensTheSound();
    void timeUpTickOpensRewindsAndPlays();
    void scriptletEventBeforeStart();
    void scriptletEventRestartsTheSound();
};

void TestSoundCues::trailingSeparator_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Windows folder without backslash") << u"C:\\Exam"_s << QChar(u'\\') << u"C:\\Exam\\"_s;
    QTest::newRow("Windows folder with backslash") << u"C:\\Exam\\"_s << QChar(u'\\') << u"C:\\Exam\\"_s;
    QTest::newRow("Windows drive root") << u"C:\\"_s << QChar(u'\\') << u"C:\\"_s;
    QTest::newRow("folder without slash") << u"/opt/mavo"_s << QChar(u'/') << u"/opt/mavo/"_s;
    QTest::newRow("folder with slash") << u"/opt/mavo/"_s << QChar(u'/') << u"/opt/mavo/"_s;
    QTest::newRow("root") << u"/"_s << QChar(u'/') << u"/"_s;
}

void TestSoundCues::trailingSeparator()
{
    QFETCH(QString, folder);
    QFETCH(QChar, separator);
    QFETCH(QString, expected);
    QCOMPARE(withTrailingSeparator(folder, separator), expected);
}

void TestSoundCues::appFolderIsTheProgramsFolder()
{
    const QString folder = GetAppFolder();
    QVERIFY(folder.endsWith(QDir::separator()));
    QVERIFY(!folder.endsWith(QString(2, QDir::separator())));
    QCOMPARE(QDir::cleanPath(QDir::fromNativeSeparators(folder)),
             QDir::cleanPath(QCoreApplication::applicationDirPath()));
}

void TestSoundCues::everyTickOpensTheSound()
{
    ExamFixture exam(u"/opt/mavo/"_s);
    exam.press(ExamEvent::StartClicked);
    QCOMPARE(exam.player.log, QStringList()); // Start opens nothing

    for (int s = 1; s <= 3; ++s) {
        exam.now = Minute0 + s;
        exam.press(ExamEvent::TimerTick);
    }
    const QStringList once{u"FileName=/opt/mavo/Zikan.wav"_s, u"Open"_s};
    QCOMPARE(exam.player.log, once + once + once);
}

void TestSoundCues::timeUpTickOpensRewindsAndPlays()
{
    ExamFixture exam(u"C:\\Exam\\"_s);
    exam.press(ExamEvent::StartClicked);
    exam.now = Minute0 + 59 * 60;
    exam.press(ExamEvent::TimerTick);
    QCOMPARE(exam.session.clock().RemainingMinutes(), 1);

    exam.player.log.clear();
    exam.now = Minute0 + 60 * 60;
    exam.press(ExamEvent::TimerTick);

    QCOMPARE(exam.session.clock().state(), ClockState::TimeUp);
    QCOMPARE(exam.player.log,
             (QStringList{u"FileName=C:\\Exam\\Zikan.wav"_s, u"Open"_s, u"Prev"_s, u"Play"_s}));
    QVERIFY(!exam.controls.timerEnabled());
}

void TestSoundCues::scriptletEventBeforeStart()
{
    // Nothing is open yet: the player gets the two commands and has nothing
    // to play; the rest of the window is untouched.
    ExamFixture exam;
    exam.press(ExamEvent::ScriptletEvent);
    QCOMPARE(exam.player.log, (QStringList{u"Prev"_s, u"Play"_s}));
    QCOMPARE(exam.session.clock().state(), ClockState::Idle);
    QCOMPARE(exam.controls.clockUpdates, 0);
    QCOMPARE(exam.session.total(), std::nullopt);
}

void TestSoundCues::scriptletEventRestartsTheSound()
{
    ExamFixture exam;
    exam.press(ExamEvent::StartClicked);
    exam.now = Minute0 + 1;
    exam.press(ExamEvent::TimerTick);
    exam.player.log.clear();

    exam.press(ExamEvent::ScriptletEvent);
    QCOMPARE(exam.player.log, (QStringList{u"Prev"_s, u"Play"_s}));
    QCOMPARE(exam.session.clock().state(), ClockState::Running);
    QCOMPARE(exam.session.clock().RemainingMinutes(), 60);
}

QTEST_GUILESS_MAIN(TestSoundCues)
#include "tst_soundcues.moc"
