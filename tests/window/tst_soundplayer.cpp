// MMControl1 on a real QSoundEffect: opening the same file costs nothing, and
// a sound that cannot be opened or played leaves one warning and no failure.

#include "soundplayer.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSoundPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openingTheOpenFileAgainDoesNotReload();
    void badSound_data();
    void badSound();
    void playWithNothingOpen();
};

namespace {

const QString GoodSound = QStringLiteral(MAVO_CONTENT_DIR "/Zikan.wav");

QSoundEffect *effectOf(SoundPlayer &player)
{
    return player.findChild<QSoundEffect *>();
}

} // namespace

void TestSoundPlayer::initTestCase()
{
    // A machine without sound reports it once, when the audio devices are
    // first looked up; get that out of the way of the warning checks.
    QMediaDevices::defaultAudioOutput();
    QSoundEffect firstEffect;
}

void TestSoundPlayer::openingTheOpenFileAgainDoesNotReload()
{
    SoundPlayer player;
    QCOMPARE(player.objectName(), u"MMControl1"_s);
    QSignalSpy sourceChanges(effectOf(player), &QSoundEffect::sourceChanged);

    player.setFileName(GoodSound);
    player.command(PlayerCommand::Open);
    QTRY_COMPARE(effectOf(player)->status(), QSoundEffect::Ready);
    QCOMPARE(sourceChanges.count(), 1);

    for (int tick = 0; tick < 120; ++tick) {
        player.setFileName(GoodSound);
        player.command(PlayerCommand::Open);
    }
    QCOMPARE(sourceChanges.count(), 1);
    QCOMPARE(player.openFile(), GoodSound);
    QCOMPARE(effectOf(player)->status(), QSoundEffect::Ready);
}

void TestSoundPlayer::badSound_data()
{
    QTest::addColumn<QByteArray>("contents"); // empty: no file at all
    QTest::addColumn<bool>("exists");

    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("not a sound") << QByteArray("RIFF\x04\0\0\0WAVEjunkjunkjunkjunk", 28) << true;
}

void TestSoundPlayer::badSound()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, exists);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"Zikan.wav"_s);
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    SoundPlayer player;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Zikan\\.wav"_s));
    QTest::failOnWarning(QRegularExpression(u".*"_s));

    // A minute of ticks, then time-up.
    for (int tick = 0; tick < 60; ++tick) {
        player.setFileName(path);
        player.command(PlayerCommand::Open);
        QCoreApplication::processEvents();
    }
    player.command(PlayerCommand::Prev);
    player.command(PlayerCommand::Play);
    QTRY_VERIFY(effectOf(player)->status() == QSoundEffect::Error
                || effectOf(player)->source().isEmpty());
    QVERIFY(!player.isPlaying());
}

void TestSoundPlayer::playWithNothingOpen()
{
    SoundPlayer player;
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    player.command(PlayerCommand::Prev);
    player.command(PlayerCommand::Play);
    QCOMPARE(player.openFile(), QString());
    QVERIFY(!player.isPlaying());
}

QTEST_GUILESS_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
