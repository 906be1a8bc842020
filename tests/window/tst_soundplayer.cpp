// MMControl1 on a real QSoundEffect: the chime is checked and loaded once and
// rung as often as asked; a sound that cannot be played leaves one warning
// and no failure.

#include "printable.h"
#include "soundplayer.h"
#include "soundsource.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMediaDevices>
#include <QRegularExpression>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>

#include <QScopeGuard>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <csignal>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

class TestSoundPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadedOnceRungAgain();
    void badSound_data();
    void badSound();
    void goodSoundsPass_data();
    void goodSoundsPass();
    void fileChangedAfterItsCheck();
    void playsToItsEndOnASoundServer_data() { goodSoundsPass_data(); }
    void playsToItsEndOnASoundServer();
    void stoppedSoundServerHoldsNothingUp();
};

namespace {

const QString GoodSound = QStringLiteral(MAVO_CONTENT_DIR "/Zikan.wav");

QSoundEffect *effectOf(SoundPlayer &player)
{
    return player.effect();
}

} // namespace

void TestSoundPlayer::initTestCase()
{
    // A machine without sound reports it once, when the audio devices are
    // first looked up; get that out of the way of the warning checks.
    QMediaDevices::defaultAudioOutput();
    QSoundEffect firstEffect;
}

void TestSoundPlayer::loadedOnceRungAgain()
{
    SoundPlayer player(GoodSound);
    QCOMPARE(player.objectName(), u"MMControl1"_s);
    const QString copy = playsCopyOf(effectOf(player), GoodSound);
    QVERIFY2(copy.isEmpty(), qPrintable(copy));
    QCOMPARE(loadedStatus(effectOf(player)), QSoundEffect::Ready);
    int sourceChanges = 0;
    connect(effectOf(player), &QSoundEffect::sourceChanged, this, [&sourceChanges] { ++sourceChanges; });
    PlayingChanges playing(effectOf(player));

    // Rung again while it sounds: from its first sample, the same file.
    player.play();
    QTRY_VERIFY(isPlaying(effectOf(player)));
    player.play();
    QTRY_VERIFY(isPlaying(effectOf(player)));
    QTRY_VERIFY(playing.count() >= 3); // on, off for the restart, on again
    QCOMPARE(sourceChanges, 0);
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

QByteArray le(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// A format chunk: format tag, bits per sample, channels, rate.
QByteArray format(quint16 tag, quint16 bits = 16, quint16 channels = 1, quint32 rate = 8000)
{
    const quint16 blockAlign = channels * ((bits + 7) / 8);
    return le(tag, 2) + le(channels, 2) + le(rate, 4) + le(rate * blockAlign, 4) + le(blockAlign, 2) + le(bits, 2);
}

// The extensible format chunk sound editors write for more than 16 bits or
// more than two channels.
QByteArray extensible(quint16 bits, quint16 channels)
{
    return format(0xFFFE, bits, channels, 48000) + le(22, 2) + le(bits, 2) + le(0x3F, 4)
        + QByteArray::fromHex("0100000000001000800000aa00389b71");
}

// Writes contents to a new file at path; false if it could not.
bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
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
    QTest::addColumn<QString>("name");        // the file's name; "Zikan.wav" where empty

    const QByteArray samples(1600, '\0');
    QTest::newRow("name with an escape and a newline, missing")
        << QByteArray() << false << u"is missing"_s << u"Zikan\x1b[31m\n.wav"_s;
    QTest::newRow("missing file") << QByteArray() << false << u"is missing"_s << QString();
    QTest::newRow("empty file") << QByteArray() << true << u"is empty"_s << QString();
    QTest::newRow("text, not a sound") << QByteArray("ｱｲｳ, not a sound\n") << true << u"is not a WAVE sound"_s << QString();
    QTest::newRow("RIFF header with junk") << QByteArray("RIFF\x04\0\0\0WAVEjunkjunkjunkjunk", 28) << true
                                           << u"is cut short"_s << QString();
    QTest::newRow("RIFF of another kind") << QByteArray("RIFF\x04\0\0\0AVI LIST\0\0\0\0", 20) << true
                                          << u"is not a WAVE sound"_s << QString();
    QTest::newRow("cut short in its samples") << goodSoundCutAt(QFileInfo(GoodSound).size() / 2) << true
                                              << u"is cut short"_s << QString();
    QTest::newRow("cut short in its header") << goodSoundCutAt(30) << true << u"is cut short"_s << QString();
    QTest::newRow("compressed samples") << wave({{"fmt ", format(2)}, {"data", samples}}) << true
                                        << u"is not a plain PCM WAVE sound (format 2)"_s << QString();
    QTest::newRow("float samples") << wave({{"fmt ", format(3, 32)}, {"data", samples}}) << true
                                   << u"is not a plain PCM WAVE sound (format 3)"_s << QString();
    QTest::newRow("24 bits, extensible") << wave({{"fmt ", extensible(24, 2)}, {"data", samples}}) << true
                                         << u"is not a plain PCM WAVE sound (format 65534)"_s << QString();
    QTest::newRow("6 channels, extensible") << wave({{"fmt ", extensible(16, 6)}, {"data", samples}}) << true
                                            << u"is not a plain PCM WAVE sound (format 65534)"_s << QString();
    QTest::newRow("0 bits") << wave({{"fmt ", format(1, 0)}, {"data", samples}}) << true
                            << u"has 0-bit samples"_s << QString();
    QTest::newRow("12 bits") << wave({{"fmt ", format(1, 12)}, {"data", samples}}) << true
                             << u"has 12-bit samples"_s << QString();
    QTest::newRow("20 bits") << wave({{"fmt ", format(1, 20)}, {"data", samples}}) << true
                             << u"has 20-bit samples"_s << QString();
    QTest::newRow("64 bits") << wave({{"fmt ", format(1, 64)}, {"data", samples}}) << true
                             << u"has 64-bit samples"_s << QString();
    QTest::newRow("6 channels") << wave({{"fmt ", format(1, 16, 6)}, {"data", samples}}) << true
                                << u"has 6 channels"_s << QString();
    QTest::newRow("rate 0") << wave({{"fmt ", format(1, 16, 1, 0)}, {"data", samples}}) << true
                            << u"has a rate of 0 Hz"_s << QString();
    QTest::newRow("one byte of 16-bit data") << wave({{"fmt ", format(1)}, {"data", QByteArray(1, '\0')}}) << true
                                             << u"has no sound data"_s << QString();
    QTest::newRow("format chunk under 16 bytes, tag 1") << wave({{"fmt ", format(1).left(14)}, {"data", samples}})
                                                        << true << u"has a format chunk of 14 bytes"_s << QString();
    QTest::newRow("header claims more than the file")
        << wave({{"fmt ", format(1)}, {"data", samples}}).replace(4, 4, le(100000, 4)) << true
        << u"is cut short: its header claims more"_s << QString();
    QTest::newRow("extra chunk of odd length")
        << wave({{"LIST", QByteArray("INFOx", 5)}, {"fmt ", format(1)}, {"data", samples}}) << true
        << u"has a \"LIST\" chunk of odd length"_s << QString();
    QTest::newRow("chunk ID with escape, newline and NUL")
        << wave({{"fmt ", format(1)}, {QByteArray("\x1b\n\0a", 4), QByteArray(1000, 'y')}}).left(60).replace(4, 4, le(52, 4))
        << true << u"is cut short: its \"\\x1b\\x0a\\x00a\" chunk ends after the file"_s << QString();
    QTest::newRow("16-bit stereo, 2 bytes past whole frames")
        << wave({{"fmt ", format(1, 16, 2)}, {"data", QByteArray(1602, '\0')}}) << true
        << u"has sound data of 1602 bytes, not a whole number of 4-byte frames"_s << QString();
    QTest::newRow("16-bit mono, odd length")
        << wave({{"fmt ", format(1, 16, 1)}, {"data", QByteArray(1601, '\0')}}) << true
        << u"has sound data of 1601 bytes, not a whole number of 2-byte frames"_s << QString();
    QTest::newRow("24-bit stereo, a part frame")
        << wave({{"fmt ", format(1, 24, 2)}, {"data", QByteArray(1600, '\0')}}) << true
        << u"has sound data of 1600 bytes, not a whole number of 6-byte frames"_s << QString();
    QTest::newRow("no sound data") << wave({{"fmt ", format(1)}}) << true << u"has no sound data"_s << QString();
    QTest::newRow("no format") << wave({{"data", samples}}) << true << u"has no sound format"_s << QString();
}

void TestSoundPlayer::badSound()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, exists);
    QFETCH(QString, problem);
    QFETCH(QString, name);

    QTemporaryDir dir;
    const QString path = dir.filePath(name.isEmpty() ? u"Zikan.wav"_s : name);
    if (exists)
        QVERIFY(writeFile(path, contents));

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(u"^MMControl1: "_s + QRegularExpression::escape(printable(path) + u' ' + problem)));
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    SoundPlayer player(path);

    // Time-up, then the paper's button, twice.
    for (int ring = 0; ring < 3; ++ring) {
        player.play();
        QCoreApplication::processEvents();
    }
    QVERIFY(sourceOf(effectOf(player)).isEmpty());
    QVERIFY(!isPlaying(effectOf(player)));
}

void TestSoundPlayer::goodSoundsPass_data()
{
    QTest::addColumn<QByteArray>("contents");

    // Whole frames of every kind: 1, 2, 3, 4, 6 and 8 bytes.
    const QByteArray samples(1536, '\0');
    QTest::newRow("the chime itself") << goodSoundCutAt(QFileInfo(GoodSound).size());
    for (const quint16 bits : {8, 16, 24, 32}) {
        for (const quint16 channels : {1, 2})
            QTest::addRow("%d bits, %d channels", bits, channels)
                << wave({{"fmt ", format(1, bits, channels, 44100)}, {"data", samples}});
    }
    QTest::newRow("one sample") << wave({{"fmt ", format(1)}, {"data", QByteArray(2, '\0')}});
    QTest::newRow("rates at the ends") << wave({{"fmt ", format(1, 16, 1, 8000)}, {"data", samples}});
    QTest::newRow("192 kHz") << wave({{"fmt ", format(1, 16, 2, 192000)}, {"data", samples}});
    QTest::newRow("extra chunks")
        << wave({{"LIST", QByteArray("INFOxy", 6)}, {"fmt ", format(1)}, {"fact", QByteArray(4, '\0')}, {"data", samples}});
}

void TestSoundPlayer::goodSoundsPass()
{
    QFETCH(QByteArray, contents);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"Zikan.wav"_s);
    QVERIFY(writeFile(path, contents));

    // Nothing about the file, from the program or from Qt's decoder (a
    // machine without sound says so when the sound is ready, which is no
    // fault of the file's).
    QTest::failOnWarning(QRegularExpression(u"MMControl1|Zikan|decod"_s));
    SoundPlayer player(path);
    const QString copy = playsCopyOf(effectOf(player), path);
    QVERIFY2(copy.isEmpty(), qPrintable(copy));
    // Qt's player decoded it: what the check lets through, it plays.
    QCOMPARE(loadedStatus(effectOf(player)), QSoundEffect::Ready);
}

void TestSoundPlayer::fileChangedAfterItsCheck()
{
    // Once checked, the chime is the player's own: the file swapped for a
    // named pipe (which would hold a reader for good) or for other bytes
    // changes nothing the player reads.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Zikan.wav"_s);
    QVERIFY(QFile::copy(GoodSound, path));
    QTest::failOnWarning(QRegularExpression(u"MMControl1|Zikan|decod"_s));
    SoundPlayer player(path);
    QVERIFY(QFile::remove(path));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    QCOMPARE(loadedStatus(effectOf(player)), QSoundEffect::Ready);
    const QString copy = playsCopyOf(effectOf(player), GoodSound);
    QVERIFY2(copy.isEmpty(), qPrintable(copy));
    // Sealed: not even the program can change it.
    QFile writable(sourceOf(effectOf(player)).toLocalFile());
    if (writable.open(QIODevice::WriteOnly | QIODevice::Append)) {
        writable.write("x", 1);
        QVERIFY(!writable.flush());
    }
    QCOMPARE(QFileInfo(sourceOf(effectOf(player)).toLocalFile()).size(), QFileInfo(GoodSound).size());
}

void TestSoundPlayer::playsToItsEndOnASoundServer()
{
    // Run with a sound server of the test's own (see CMakeLists.txt): what
    // the check lets through plays on it, from its first sample to its end,
    // and ringing never holds the window up.
    if (!qEnvironmentVariableIsSet("PULSE_SERVER"))
        QSKIP("no sound server of the test's own");
    QFETCH(QByteArray, contents);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Zikan.wav"_s);
    QVERIFY(writeFile(path, contents));

    QTest::failOnWarning(QRegularExpression(u".*"_s));
    SoundPlayer player(path);
    QSoundEffect *effect = effectOf(player);
    QCOMPARE(loadedStatus(effect), QSoundEffect::Ready);
    for (int ring = 0; ring < 2; ++ring) {
        QElapsedTimer call;
        call.start();
        player.play();
        QVERIFY2(call.elapsed() < 200, qPrintable(u"play() held the window %1 ms"_s.arg(call.elapsed())));
        QTRY_VERIFY(isPlaying(effect));
    }
    // The chime itself lasts over two seconds, the made-up sounds a moment.
    QTRY_VERIFY_WITH_TIMEOUT(!isPlaying(effect), 15000);
    QCOMPARE(statusOf(effect), QSoundEffect::Ready);
}

void TestSoundPlayer::stoppedSoundServerHoldsNothingUp()
{
    // Run with a sound server of the test's own, which the test stops as a
    // server that hangs would be: the chime is rung twice and the player
    // closed meanwhile, and the window's events go on all along.
    const qint64 server = qEnvironmentVariableIntValue("MAVO_SOUND_SERVER_PID");
    if (!qEnvironmentVariableIsSet("PULSE_SERVER") || server <= 0)
        QSKIP("no sound server of the test's own");
    auto player = std::make_unique<SoundPlayer>(GoodSound);
    QCOMPARE(loadedStatus(effectOf(*player)), QSoundEffect::Ready);
    player->play();
    QTRY_VERIFY(isPlaying(effectOf(*player)));

    // The server goes on after ten seconds whatever happens, so that a
    // window held up is seen held up, not held for good.
    std::mutex mutex;
    std::condition_variable over;
    bool done = false;
    QCOMPARE(::kill(pid_t(server), SIGSTOP), 0);
    std::thread resume([&] {
        std::unique_lock lock(mutex);
        over.wait_for(lock, std::chrono::seconds(10), [&] { return done; });
        ::kill(pid_t(server), SIGCONT);
    });
    const auto resumeNow = [&] {
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        over.notify_one();
        if (resume.joinable())
            resume.join();
    };
    const auto resumeAtEnd = qScopeGuard(resumeNow);

    int ticks = 0;
    qint64 longestStill = 0;
    QElapsedTimer sinceTick;
    QTimer heartbeat;
    heartbeat.setObjectName(u"heartbeat"_s);
    heartbeat.callOnTimeout([&] {
        ++ticks;
        longestStill = std::max(longestStill, sinceTick.restart());
    });
    sinceTick.start();
    heartbeat.start(100);
    for (int ring = 0; ring < 2; ++ring) {
        player->play();
        QTRY_VERIFY(ticks >= 10 * (ring + 1));
    }
    const QPointer<QThread> ringer = effectOf(*player)->thread();
    player.reset();
    QTRY_VERIFY(ticks >= 30);
    qInfo("the window's longest pause: %lld ms", longestStill);
    QVERIFY2(longestStill < 1000, qPrintable(u"the window stood still for %1 ms"_s.arg(longestStill)));

    // Once the server answers again, the thread left ringing ends and goes
    // (a thread left in the sound system as the process exits aborts it).
    resumeNow();
    QTRY_VERIFY_WITH_TIMEOUT(!ringer, 10000);
}

QTEST_GUILESS_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
