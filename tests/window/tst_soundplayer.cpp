// MMControl1 on a real QSoundEffect: opening the same file costs nothing, and
// a sound that cannot be opened or played leaves one warning and no failure.

#include "soundplayer.h"

#include <QAudioDevice>
#include <QFileInfo>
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
    void goodSoundsPass_data();
    void goodSoundsPass();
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

namespace {

// A WAVE file of chunks, each given as id and contents.
QByteArray wave(const QList<QPair<QByteArray, QByteArray>> &chunks)
{
    QByteArray body = "WAVE";
    for (const auto &[id, contents] : chunks) {
        body += id;
        const quint32 size = quint32(contents.size());
        body += QByteArray(reinterpret_cast<const char *>(&size), 4); // little-endian machine
        body += contents;
        if (contents.size() % 2)
            body += '\0';
    }
    const quint32 size = quint32(body.size());
    return "RIFF" + QByteArray(reinterpret_cast<const char *>(&size), 4) + body;
}

// The format chunk of mono sound at 8000 Hz: format tag, bits per sample.
QByteArray format(quint16 tag, quint16 bits = 16)
{
    const auto le = [](quint32 value, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xFF);
        return out;
    };
    const quint16 blockAlign = bits / 8;
    return le(tag, 2) + le(1, 2) + le(8000, 4) + le(8000 * blockAlign, 4) + le(blockAlign, 2) + le(bits, 2);
}

QByteArray goodSoundCutAt(qint64 bytes)
{
    QFile file(GoodSound);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

} // namespace

void TestSoundPlayer::badSound_data()
{
    QTest::addColumn<QByteArray>("contents"); // empty: no file at all
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("problem");     // what the one warning says

    const QByteArray samples(1600, '\0');
    QTest::newRow("missing file") << QByteArray() << false << u"is missing"_s;
    QTest::newRow("empty file") << QByteArray() << true << u"is empty"_s;
    QTest::newRow("text, not a sound") << QByteArray("ｱｲｳ, not a sound\n") << true << u"is not a WAVE sound"_s;
    QTest::newRow("RIFF header with junk") << QByteArray("RIFF\x04\0\0\0WAVEjunkjunkjunkjunk", 28) << true
                                           << u"is cut short"_s;
    QTest::newRow("RIFF of another kind") << QByteArray("RIFF\x04\0\0\0AVI LIST\0\0\0\0", 20) << true
                                          << u"is not a WAVE sound"_s;
    QTest::newRow("cut short in its samples") << goodSoundCutAt(QFileInfo(GoodSound).size() / 2) << true
                                              << u"is cut short"_s;
    QTest::newRow("cut short in its header") << goodSoundCutAt(30) << true << u"is cut short"_s;
    QTest::newRow("compressed samples") << wave({{"fmt ", format(2)}, {"data", samples}}) << true
                                        << u"is not a PCM WAVE sound"_s;
    QTest::newRow("no sound data") << wave({{"fmt ", format(1)}}) << true << u"has no sound data"_s;
    QTest::newRow("no format") << wave({{"data", samples}}) << true << u"has no sound format"_s;
}

void TestSoundPlayer::badSound()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, exists);
    QFETCH(QString, problem);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"Zikan.wav"_s);
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
    }

    SoundPlayer player;
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(u"^MMControl1: "_s + QRegularExpression::escape(path + u' ' + problem)));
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

void TestSoundPlayer::goodSoundsPass_data()
{
    QTest::addColumn<QByteArray>("contents");

    const QByteArray samples(1600, '\0');
    QTest::newRow("the chime itself") << goodSoundCutAt(QFileInfo(GoodSound).size());
    QTest::newRow("float samples") << wave({{"fmt ", format(3, 32)}, {"data", samples}});
    QTest::newRow("extra chunks, odd length")
        << wave({{"LIST", QByteArray("INFOx", 5)}, {"fmt ", format(1)}, {"fact", QByteArray(4, '\0')}, {"data", samples}});
}

void TestSoundPlayer::goodSoundsPass()
{
    QFETCH(QByteArray, contents);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"Zikan.wav"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contents), contents.size());
    file.close();

    SoundPlayer player;
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    player.setFileName(path);
    player.command(PlayerCommand::Open);
    QCOMPARE(effectOf(player)->source(), QUrl::fromLocalFile(path));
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
