// The program as a session's logout, a lab's shutdown script or Ctrl+C ends
// it: the built program, started with no runtime folder of the session's
// (so that it makes a private one in the temporary folder), gets SIGTERM,
// SIGINT or SIGHUP once its paper is up. It ends through its own exit path,
// promptly: the private folder is gone, and no process of it (the web
// engine's helpers included) is left behind.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>

using namespace Qt::StringLiterals;

namespace {

// How long the exit path may take: a second, as a session's logout allows;
// the sanitizers' build checks the whole heap at exit and gets longer.
#if defined(__SANITIZE_ADDRESS__)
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

} // namespace

class TestExitSignals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void endsThroughItsExitPath_data();
    void endsThroughItsExitPath();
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
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"XDG_RUNTIME_DIR"_s);
    environment.insert(u"TMPDIR"_s, temporary.path());
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(MAVO_PROGRAM), {});
    QVERIFY(program.waitForStarted());

    // Up: its private runtime folder made, and the paper's renderer running
    // (the web engine's helpers are its children).
    const QDir temporaryFolder(temporary.path());
    const QStringList runtimePattern{u"mavo-runtime-*"_s};
    QTRY_COMPARE_WITH_TIMEOUT(temporaryFolder.entryList(runtimePattern, QDir::Dirs).size(), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(descendants(program.processId()).size() >= 2, 30000);
    const QList<qint64> helpers = descendants(program.processId());

    QElapsedTimer sinceSignal;
    sinceSignal.start();
    QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
    QVERIFY2(program.waitForFinished(ExitWithinMs),
             qPrintable(u"still running %1 ms after the signal"_s.arg(sinceSignal.elapsed())));
    qInfo("ended %lld ms after the signal", sinceSignal.elapsed());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    QVERIFY2(temporaryFolder.entryList(runtimePattern, QDir::Dirs).isEmpty(), "the runtime folder is left");
    QTRY_VERIFY_WITH_TIMEOUT(noProcessLeft(), ExitWithinMs);
    for (const qint64 helper : helpers)
        QVERIFY2(!QFile::exists(u"/proc/%1"_s.arg(helper)), qPrintable(u"process %1 is left"_s.arg(helper)));
}

QTEST_GUILESS_MAIN(TestExitSignals)
#include "tst_exitsignals.moc"
