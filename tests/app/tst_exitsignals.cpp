// The program's way out. As a session's logout, a lab's shutdown script or
// Ctrl+C ends it: the built program, started with no runtime folder of the
// session's (so that it makes a private one in the temporary folder), gets
// SIGTERM, SIGINT or SIGHUP once its paper is up. It ends through its own
// exit path, promptly: the private folder is gone, and no process of it (the
// web engine's helpers included) is left behind. A link put in the private
// folder's place by someone else leads the removal nowhere; a thread
// stuck at exit (as a sound system's can be) does not keep the process; and
// a sound server stopped or gone while the chime rings does not turn the
// end into an abort.

#include "exitdeadline.h"
#include "homefolder.h"
#include "soundplayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QSoundEffect>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <thread>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>

using namespace Qt::StringLiterals;

namespace {

// How long the exit path may take: a second, as a session's logout allows;
// the sanitizers' build checks the whole heap at exit and gets longer.
#if defined(MAVO_SANITIZER_BUILD)
constexpr int ExitWithinMs = 10000;
#else
constexpr int ExitWithinMs = 1000;
#endif

// Every process below pid, read from /proc.
QList<qint64> descendants(qint64 pid)
{
    QList<qint64> found;
    QList<qint64> parents{pid};
    while (!parents.isEmpty()) {
        const qint64 parent = parents.takeFirst();
        const QDir tasks(u"/proc/%1/task"_s.arg(parent));
        for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile children(tasks.filePath(task + u"/children"_s));
            if (!children.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray &child : children.readAll().split(' ')) {
                if (!child.trimmed().isEmpty()) {
                    found << child.trimmed().toLongLong();
                    parents << found.last();
                }
            }
        }
    }
    return found;
}

// Whether a process below pid renders a page: the paper is being shown,
// and the program's start-up, which holds its event loop (and so the
// signal) for up to a second on a busy machine, is over.
bool rendersAPage(qint64 pid)
{
    const QList<qint64> below = descendants(pid);
    return std::any_of(below.cbegin(), below.cend(), [](qint64 process) {
        QFile command(u"/proc/%1/cmdline"_s.arg(process));
        // (Chromium rewrites its helpers' command lines: the words may be
        // joined by spaces.)
        return command.open(QIODevice::ReadOnly) && command.readAll().contains("--type=renderer");
    });
}

// Reaps whatever was left to this process (a subreaper) by the program's
// exit; true when no child of it is left at all.
bool noProcessLeft()
{
    for (;;) {
        const pid_t reaped = ::waitpid(-1, nullptr, WNOHANG);
        if (reaped > 0)
            continue;
        return reaped < 0 && errno == ECHILD;
    }
}

// Set in a child of this test: it ends with a thread that never ends.
constexpr char StuckExitVariable[] = "MAVO_TEST_STUCK_EXIT";
// Set in a child of this test: it rings the chime, says "ringing" and ends
// as the program ends when told to on its standard input.
constexpr char RingingExitVariable[] = "MAVO_TEST_RINGING_EXIT";

// The built program started with its temporary folder in temporary and no
// runtime folder of the session's, off screen.
// No runtime folder given, and temporary for the temporary folder: the
// program makes a private runtime folder of its own there.
QProcessEnvironment withoutRuntimeFolder(const QString &temporary)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"XDG_RUNTIME_DIR"_s);
    environment.insert(u"TMPDIR"_s, temporary);
    return environment;
}

void startProgram(QProcess &program, const QString &temporary)
{
    QProcessEnvironment environment = withoutRuntimeFolder(temporary);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(MAVO_PROGRAM), {});
}

const QStringList RuntimePattern{u"mavo-runtime-*"_s};

} // namespace

class TestExitSignals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void endsThroughItsExitPath_data();
    void endsThroughItsExitPath();
    void signalWhileStarting();
    void runtimeFolderSwappedForALink();
    void stuckThreadDoesNotHoldExit();
    void soundServerGoneWhileRinging_data();
    void soundServerGoneWhileRinging();
};

void TestExitSignals::initTestCase()
{
    // Helpers the program leaves behind come to this process, where the
    // test sees them, rather than to the system's first process.
    QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
}

void TestExitSignals::endsThroughItsExitPath_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM, as at logout") << int(SIGTERM);
    QTest::newRow("SIGINT, as Ctrl+C") << int(SIGINT);
    QTest::newRow("SIGHUP, as the terminal closing") << int(SIGHUP);
}

void TestExitSignals::endsThroughItsExitPath()
{
    QFETCH(int, signal);
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    QProcess program;
    startProgram(program, temporary.path());
    QVERIFY(program.waitForStarted());

    // Up: its private runtime folder made, and the paper's renderer running
    // (the web engine's helpers are its children).
    const QDir temporaryFolder(temporary.path());
    QTRY_COMPARE_WITH_TIMEOUT(temporaryFolder.entryList(RuntimePattern, QDir::Dirs).size(), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(rendersAPage(program.processId()), 30000);
    const QList<qint64> helpers = descendants(program.processId());

    QElapsedTimer sinceSignal;
    sinceSignal.start();
    QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
    QVERIFY2(program.waitForFinished(ExitWithinMs),
             qPrintable(u"still running %1 ms after the signal"_s.arg(sinceSignal.elapsed())));
    qInfo("ended %lld ms after the signal", sinceSignal.elapsed());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    QVERIFY2(temporaryFolder.entryList(RuntimePattern, QDir::Dirs).isEmpty(), "the runtime folder is left");
    QTRY_VERIFY_WITH_TIMEOUT(noProcessLeft(), ExitWithinMs);
    for (const qint64 helper : helpers)
        QVERIFY2(!QFile::exists(u"/proc/%1"_s.arg(helper)), qPrintable(u"process %1 is left"_s.arg(helper)));
}

void TestExitSignals::signalWhileStarting()
{
    // SIGTERM as soon as the program has made its runtime folder, long
    // before its window: it still ends through its exit path once its event
    // loop runs.
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QDir temporaryFolder(temporary.path());
    QProcess program;
    startProgram(program, temporary.path());
    QVERIFY(program.waitForStarted());
    // Looked for closely: the folder is made before the application object,
    // which takes tens of milliseconds to make.
    QElapsedTimer waited;
    waited.start();
    while (temporaryFolder.entryList(RuntimePattern, QDir::Dirs).isEmpty() && waited.elapsed() < 30000)
        QThread::usleep(200);
    QVERIFY2(!temporaryFolder.entryList(RuntimePattern, QDir::Dirs).isEmpty(), "no runtime folder was made");
    QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(temporaryFolder.entryList(RuntimePattern, QDir::Dirs).isEmpty(), "the runtime folder is left");
    QTRY_VERIFY_WITH_TIMEOUT(noProcessLeft(), 5000);
}

void TestExitSignals::runtimeFolderSwappedForALink()
{
    // With a temporary folder open to others, another user renames the
    // program's folder away and puts a link to a folder of the student's in
    // its place.
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QDir temporaryFolder(temporary.path());
    QVERIFY(temporaryFolder.mkdir(u"student"_s));
    QFile kept(temporaryFolder.filePath(u"student/notes.txt"_s));
    QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("mine\n") == 5);
    kept.close();

    QProcess program;
    startProgram(program, temporary.path());
    QVERIFY(program.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(temporaryFolder.entryList(RuntimePattern, QDir::Dirs).size(), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(rendersAPage(program.processId()), 30000); // up, its paper shown
    const QString runtime = temporaryFolder.filePath(temporaryFolder.entryList(RuntimePattern, QDir::Dirs).first());
    QVERIFY(QDir().rename(runtime, temporaryFolder.filePath(u"moved-away"_s)));
    QVERIFY(QFile::link(temporaryFolder.filePath(u"student"_s), runtime));

    QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(kept.exists(), "a file of the folder the link led to was removed");
    // The program's own folder, wherever it went, holds nothing of it.
    QCOMPARE(QDir(temporaryFolder.filePath(u"moved-away"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList());
}

void TestExitSignals::stuckThreadDoesNotHoldExit()
{
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    QProcess child;
    QProcessEnvironment environment = withoutRuntimeFolder(temporary.path());
    environment.insert(QString::fromLatin1(StuckExitVariable), u"1"_s);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer sinceStart;
    sinceStart.start();
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(10000));
    qInfo("ended %lld ms after it started", sinceStart.elapsed());
    QVERIFY(sinceStart.elapsed() >= 2000);
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 3);
    QCOMPARE(QDir(temporary.path()).entryList(RuntimePattern, QDir::Dirs), QStringList());
}

void TestExitSignals::soundServerGoneWhileRinging_data()
{
    QTest::addColumn<int>("signal"); // sent to the sound server while the chime rings
    QTest::newRow("server stopped") << int(SIGSTOP);
    QTest::newRow("server gone") << int(SIGKILL);
}

void TestExitSignals::soundServerGoneWhileRinging()
{
    // Run with a sound server of the test's own, which the test stops or
    // ends as the chime rings; the exam then ends as the program ends it.
    QFETCH(int, signal);
    const qint64 server = qEnvironmentVariableIntValue("MAVO_SOUND_SERVER_PID");
    if (!qEnvironmentVariableIsSet("PULSE_SERVER") || server <= 0)
        QSKIP("no sound server of the test's own");
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    QProcess child;
    QProcessEnvironment environment = withoutRuntimeFolder(temporary.path());
    environment.insert(QString::fromLatin1(RingingExitVariable), u"1"_s);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += child.readAllStandardOutput()).contains("ringing")
                                     || child.state() == QProcess::NotRunning,
                             20000);
    QCOMPARE(child.state(), QProcess::Running);
    QCOMPARE(QDir(temporary.path()).entryList(RuntimePattern, QDir::Dirs).size(), 1);

    QCOMPARE(::kill(pid_t(server), signal), 0);
    child.write("end\n");
    const bool ended = child.waitForFinished(10000);
    if (signal == SIGSTOP)
        ::kill(pid_t(server), SIGCONT);
    QVERIFY(ended);
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QDir(temporary.path()).entryList(RuntimePattern, QDir::Dirs), QStringList());
}

namespace {

// The child of soundServerGoneWhileRinging: the chime rung on the sound
// server, then, once told, the player closed as the window closes it and
// out through the program's own way out.
int ringThenEnd(int argc, char *argv[])
{
    keepFilesOutOfHome();
    {
        QCoreApplication app(argc, argv);
        {
            SoundPlayer player(QFileInfo(QStringLiteral(MAVO_PROGRAM)).dir().filePath(u"Zikan.wav"_s));
            const auto playing = [&player] {
                bool playing = false;
                QMetaObject::invokeMethod(
                        player.effect(), [&] { playing = player.effect()->isPlaying(); }, Qt::BlockingQueuedConnection);
                return playing;
            };
            const auto ready = [&player] {
                bool ready = false;
                QMetaObject::invokeMethod(
                        player.effect(), [&] { ready = player.effect()->status() == QSoundEffect::Ready; },
                        Qt::BlockingQueuedConnection);
                return ready;
            };
            if (!QTest::qWaitFor(ready, 10000))
                return 2;
            player.play();
            if (!QTest::qWaitFor(playing, 10000))
                return 2;
            std::puts("ringing");
            std::fflush(stdout);
            char told[16];
            if (!std::fgets(told, sizeof told, stdin))
                return 2;
        }
        endWithin(std::chrono::seconds(2), 0);
    }
    endProgram(0);
}

// What a sound system's thread stuck in its server's wait looks like to the
// process: joined at exit, it never ends.
struct StuckAtExit
{
    std::thread stuck{[] {
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    }};
    ~StuckAtExit() { stuck.join(); }
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(StuckExitVariable)) {
        // The child: its private runtime folder made, the deadline set as the
        // program sets it when its event loop ends, then out through exit().
        keepFilesOutOfHome();
        static StuckAtExit library;
        endWithin(std::chrono::seconds(2), 3);
        return 0;
    }
    if (qEnvironmentVariableIsSet(RingingExitVariable))
        return ringThenEnd(argc, argv);
    QCoreApplication app(argc, argv);
    TestExitSignals test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_exitsignals.moc"
