// A whole attempt writes nothing: no cache, no cookies, no settings. The
// test runs itself again as a child process whose home folder and XDG data,
// config, cache and state folders lie in a fresh empty folder, with a fresh
// folder of its own for temporary files and, where the session has one, for
// its runtime files; the child sits an attempt in the exam window, from the
// paper's own sound button through time-up to the score, the pass-line
// window and the help window, and ends as the program does.
// The home and the temporary folder must still be empty, and the runtime
// folder must hold no file; no process the child started may outlive it.
// Off screen and on an X server with OpenGL (started by the test), with and
// without a session bus and a runtime folder (and with an empty bus address,
// and a runtime folder open to others or given as a link, which are none),
// with the real paper and with one whose script tries every storage API the
// engine has.

#include "examtime.h"
#include "examwindow.h"
#include "pagescript.h"
#include "program.h"
#include "questionview.h"
#include "soundplayer.h"
#include "soundsource.h"
#include "viewtestapplication.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>


using namespace Qt::StringLiterals;

namespace {

// Set in the child's environment: sit the attempt instead of watching it.
constexpr char AttemptVariable[] = "MAVO_TEST_ATTEMPT_HOME";
// Set in the child's environment: the folder that holds the paper and the
// chime, where it is not the program's own.
constexpr char ContentVariable[] = "MAVO_TEST_ATTEMPT_CONTENT";

// A script that tries every way the engine has of keeping data: web SQL,
// the file system, indexed databases, caches, local storage and cookies.
const QByteArray StorageScript = R"(<script>
(function () {
    try { openDatabase('d', '1', 'd', 1000).transaction(function (t) { t.executeSql('CREATE TABLE a (b)'); }); } catch (e) {}
    try { webkitRequestFileSystem(PERSISTENT, 1000, function (fs) { fs.root.getFile('f', {create: true}); }); } catch (e) {}
    try { webkitRequestFileSystem(TEMPORARY, 1000, function (fs) { fs.root.getFile('f', {create: true}); }); } catch (e) {}
    try { var r = indexedDB.open('x', 1); r.onupgradeneeded = function () { r.result.createObjectStore('s').put(1, 1); }; } catch (e) {}
    try { caches.open('c').then(function (c) { return c.put('/k', new Response('v')); }); } catch (e) {}
    try { localStorage.setItem('k', 'v'); sessionStorage.setItem('k', 'v'); } catch (e) {}
    document.cookie = 'k=v; max-age=100000';
})();
</script>
)";

// The program's content folder copied to folder, with StorageScript in the
// paper; false if it could not be made.
bool copyContentTryingStorage(const QString &folder)
{
    const QDir content(QStringLiteral(MAVO_CONTENT_DIR));
    for (const QString &name : content.entryList(QDir::Files)) {
        if (!QFile::copy(content.filePath(name), QDir(folder).filePath(name)))
            return false;
    }
    QFile paper(QDir(folder).filePath(u"00Mavo.dat"_s));
    if (!paper.open(QIODevice::ReadWrite))
        return false;
    QByteArray text = paper.readAll();
    text.insert(text.lastIndexOf("</body>"), StorageScript);
    return paper.resize(0) && paper.write(text) == text.size();
}

// An X server of the test's own (Xvfb, with OpenGL through Mesa), for as
// long as it lives.
class XServer
{
public:
    XServer()
    {
        m_server.setProgram(u"Xvfb"_s);
        m_server.setArguments({u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1280x1024x24"_s, u"-nolisten"_s,
                               u"tcp"_s});
        m_server.start();
        if (m_server.waitForStarted(10000) && m_server.waitForReadyRead(10000))
            m_display = u':' + QString::fromLatin1(m_server.readLine().trimmed());
    }
    ~XServer()
    {
        m_server.terminate();
        m_server.waitForFinished(10000);
    }

    // Empty if it could not start.
    QString display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

// The top-level window on screen with this name, if there is one.
QWidget *openWindow(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            return window;
    }
    return nullptr;
}

// Everything of kind below folder, at any depth, by relative path.
QStringList entriesIn(const QString &folder, QDir::Filters kind)
{
    QStringList found;
    QDirIterator entries(folder, kind | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        found << QDir(folder).relativeFilePath(entries.next());
    found.sort();
    return found;
}

// The processes now running that were started with setting in their
// environment (the attempt's own, and whatever it started), by process id.
QStringList processesWith(const QByteArray &setting)
{
    QStringList found;
    const QStringList entries = QDir(u"/proc"_s).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        QFile environ(u"/proc/%1/environ"_s.arg(entry));
        if (entry.at(0).isDigit() && environ.open(QIODevice::ReadOnly)
            && environ.readAll().split('\0').contains(setting))
            found << entry;
    }
    return found;
}

} // namespace

// The parent: a fresh home, the child run in it, the home looked at after.
class TestNothingWritten : public QObject
{
    Q_OBJECT

private slots:
    void wholeAttemptLeavesHomeEmpty_data();
    void wholeAttemptLeavesHomeEmpty();
};

void TestNothingWritten::wholeAttemptLeavesHomeEmpty_data()
{
    QTest::addColumn<bool>("onX");         // on an X server with OpenGL, not off screen
    QTest::addColumn<QString>("bus");      // the session's bus: "there", "none", or "empty" (set, but to nothing)
    QTest::addColumn<QString>("runtime");  // the session's runtime folder: "there", "none", "open" (to others) or "link"
    QTest::addColumn<bool>("storage");     // the paper tries the storage APIs
    QTest::addColumn<bool>("sound");       // a sound server is reachable (run with one: see CMakeLists.txt)

    const QString there = u"there"_s, none = u"none"_s;
    QTest::newRow("off screen") << false << there << there << false << false;
    QTest::newRow("off screen, no session bus or runtime folder") << false << none << none << false << false;
    QTest::newRow("off screen, an empty bus address") << false << u"empty"_s << there << false << false;
    QTest::newRow("off screen, a runtime folder open to others") << false << there << u"open"_s << false << false;
    QTest::newRow("off screen, a runtime folder that is a link") << false << there << u"link"_s << false << false;
    QTest::newRow("off screen, paper using storage") << false << there << there << true << false;
    QTest::newRow("on X with OpenGL") << true << there << there << false << false;
    QTest::newRow("on X, no session bus or runtime folder") << true << none << none << false << false;
    QTest::newRow("on X, paper using storage") << true << there << there << true << false;
    // The sound system's client writes a cookie to the home when it meets
    // a server and finds none there.
    QTest::newRow("off screen, a sound server") << false << there << there << false << true;
}

void TestNothingWritten::wholeAttemptLeavesHomeEmpty()
{
    QFETCH(bool, onX);
    QFETCH(QString, bus);
    QFETCH(QString, runtime);
    QFETCH(bool, storage);
    QFETCH(bool, sound);
    if (sound != qEnvironmentVariableIsSet("PULSE_SERVER"))
        QSKIP(sound ? "no sound server of the test's own" : "the rows without a sound server run without one");

    QTemporaryDir home;
    QTemporaryDir temporary;
    QTemporaryDir runtimeFolder;
    QTemporaryDir content;
    QTemporaryDir temporaryLinks;
    QVERIFY(home.isValid() && temporary.isValid() && runtimeFolder.isValid() && content.isValid()
            && temporaryLinks.isValid());
    const QDir root(home.path());
    std::optional<XServer> x;
    if (onX) {
        x.emplace();
        QVERIFY2(!x->display().isEmpty(), "Xvfb did not start");
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (onX) {
        environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        environment.insert(u"DISPLAY"_s, x->display());
        environment.remove(u"XAUTHORITY"_s);
        // As for every test on X under the sanitizers (see
        // tests/support/bus/on-accessibility-bus.sh): the X desktop's own
        // libraries trip the strict string check and the leak check.
        if (environment.contains(u"ASAN_OPTIONS"_s))
            environment.insert(u"ASAN_OPTIONS"_s,
                               environment.value(u"ASAN_OPTIONS"_s) + u":strict_string_checks=0:detect_leaks=0"_s);
    } else {
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    }
    if (bus == u"none")
        environment.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
    else if (bus == u"empty")
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, QString());
    if (storage) {
        QVERIFY(copyContentTryingStorage(content.path()));
        environment.insert(QString::fromLatin1(ContentVariable), content.path());
    }
    environment.insert(u"HOME"_s, root.path());
    environment.insert(u"XDG_CONFIG_HOME"_s, root.filePath(u".config"_s));
    environment.insert(u"XDG_CACHE_HOME"_s, root.filePath(u".cache"_s));
    environment.insert(u"XDG_DATA_HOME"_s, root.filePath(u".local/share"_s));
    environment.insert(u"XDG_STATE_HOME"_s, root.filePath(u".local/state"_s));
    // A session's runtime folder is volatile and private (mode 0700); the
    // sound system's client library makes its own empty folder there when
    // it looks for a sound server.
    // One that is open to others, or a link, is no runtime folder to use:
    // the program makes its own, and leaves nothing in either.
    QVERIFY(QFile::setPermissions(runtimeFolder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString runtimeLink = temporaryLinks.filePath(u"runtime"_s);
    if (runtime == u"there" || runtime == u"open") {
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtimeFolder.path());
        if (runtime == u"open")
            QVERIFY(QFile::setPermissions(runtimeFolder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                                     | QFile::ReadOther | QFile::ExeOther));
    } else if (runtime == u"link") {
        QVERIFY(QFile::link(runtimeFolder.path(), runtimeLink));
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtimeLink);
    } else {
        environment.remove(u"XDG_RUNTIME_DIR"_s);
    }
    environment.insert(u"TMPDIR"_s, temporary.path());
    environment.insert(QString::fromLatin1(AttemptVariable), root.path());

    QProcess attempt;
    attempt.setProcessEnvironment(environment);
    attempt.setProcessChannelMode(QProcess::MergedChannels);
    attempt.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY2(attempt.waitForFinished(240000), "the attempt did not end");
    const QByteArray output = attempt.readAll();
    QVERIFY2(attempt.exitStatus() == QProcess::NormalExit && attempt.exitCode() == 0, output.constData());
    // The child's own checks passed, so the attempt really ran.
    QVERIFY2(output.contains("PASS   : AttemptInFreshHome::wholeAttempt()"), output.constData());

    for (const QString &folder : {home.path(), temporary.path()}) {
        const QStringList left = entriesIn(folder, QDir::AllEntries);
        QVERIFY2(left.isEmpty(), qPrintable(u"left in %1: %2"_s.arg(folder, left.join(u", "_s))));
    }
    QCOMPARE(entriesIn(runtimeFolder.path(), QDir::Files), QStringList());
    if (runtime == u"open" || runtime == u"link")
        QCOMPARE(entriesIn(runtimeFolder.path(), QDir::AllEntries), QStringList());
    // Nothing the attempt started is still running (a session bus it
    // launched, an engine process), a moment after it ended.
    const QByteArray setting = QByteArray(AttemptVariable) + '=' + QFile::encodeName(root.path());
    QTRY_COMPARE_WITH_TIMEOUT(processesWith(setting), QStringList(), 5000);
}

// The child: the attempt, in the home the parent made.
class AttemptInFreshHome : public QObject
{
    Q_OBJECT

private slots:
    void wholeAttempt();
};

void AttemptInFreshHome::wholeAttempt()
{
    QCOMPARE(QDir::homePath(), qEnvironmentVariable(AttemptVariable));

    // The program's own windows, with the exam window on a clock the test
    // sets, so that the hour passes at once.
    qint64 now = Minute0 + 30;
    const QString content = qEnvironmentVariableIsSet(ContentVariable) ? qEnvironmentVariable(ContentVariable)
                                                                       : QStringLiteral(MAVO_CONTENT_DIR);
    Program program(ProgramFolders::beside(content, u"."_s), [&now] { return now; }, &linkedQuestionView());
    QPointer<ExamWindow> window = program.start();
    bool loaded = false;
    auto *view = qobject_cast<QuestionView *>(showWithLoadedPaper(*window, &loaded));
    QVERIFY(view);
    QVERIFY(loaded);
    QCOMPARE(evaluate(view->page(), u"document.querySelectorAll('section.problem').length"_s), QVariant(5));

    auto *time = window->findChild<QLabel *>(u"lbl秒"_s);
    auto *timer = window->findChild<QTimer *>(u"tmr時間"_s);
    QSoundEffect *effect = window->findChild<SoundPlayer *>()->effect();
    QTest::mouseClick(window->findChild<QPushButton *>(u"cmdスタート"_s), Qt::LeftButton);
    QInputMethodEvent input;
    input.setCommitString(u"ー２５８"_s);
    QApplication::sendEvent(window->findChild<QWidget *>(u"Text(3)"_s), &input);
    window->findChild<QCheckBox *>(u"chkMavo16(3)"_s)->setChecked(true);

    // A minute in, the student tries the paper's sound button.
    now += 60;
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QCOMPARE(time->text(), u"0:59"_s);
    PlayingChanges playing(effect);
    QCOMPARE(loadedStatus(effect), QSoundEffect::Ready);
    pressSoundButton(view);
    QTRY_VERIFY_WITH_TIMEOUT(playing.count() > 0, LoadTimeout);

    while (timer->isActive()) {
        now += 60;
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    }
    QCOMPARE(time->text(), u"0:00"_s);
    const QString copy = playsCopyOf(effect, content + u"/Zikan.wav"_s);
    QVERIFY2(copy.isEmpty(), qPrintable(copy));

    QTest::mouseClick(window->findChild<QPushButton *>(u"cmd得点"_s), Qt::LeftButton);
    QCOMPARE(window->findChild<QLabel *>(u"lbl得点"_s)->text(), u"8"_s);
    QTest::mouseClick(window->findChild<QPushButton *>(u"cmd合格率"_s), Qt::LeftButton);
    QTRY_VERIFY(openWindow(u"frm合格ライン5"_s)); // 8 points: the band from 1 to 39
    window->findChild<QAction *>(u"mnuAbout"_s)->trigger();
    QTRY_VERIFY(openWindow(u"frmヘルプ"_s));

    program.windows().exitProgram();
    QTRY_VERIFY(!window && !openWindow(u"frm合格ライン5"_s) && !openWindow(u"frmヘルプ"_s));
}

int main(int argc, char *argv[])
{
    // As the program's main() does.
    ViewTestApplication app(argc, argv);
    QApplication::setApplicationName(u"Mavo"_s);
    QTEST_SET_MAIN_SOURCE_PATH
    if (qEnvironmentVariableIsSet(AttemptVariable)) {
        AttemptInFreshHome attempt;
        return QTest::qExec(&attempt, argc, argv);
    }
    TestNothingWritten test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nothingwritten.moc"
