// A whole attempt writes nothing: no cache, no cookies, no settings. The
// test runs itself again as a child process whose home folder and XDG data,
// config, cache and state folders lie in a fresh empty folder, with fresh
// folders of their own for temporary files and for the session's runtime
// files; the child sits an attempt in the exam window, from the paper's own
// sound button through time-up to the score, the pass-line window and the
// help window, and ends as the program does.
// The home and the temporary folder must still be empty, and the runtime
// folder must hold no file.

#include "examwindow.h"
#include "pagescript.h"
#include "programwindows.h"
#include "questionview.h"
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
#include <QSignalSpy>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Set in the child's environment: sit the attempt instead of watching it.
constexpr char AttemptVariable[] = "MAVO_TEST_ATTEMPT_HOME";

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

} // namespace

// The parent: a fresh home, the child run in it, the home looked at after.
class TestNothingWritten : public QObject
{
    Q_OBJECT

private slots:
    void wholeAttemptLeavesHomeEmpty();
};

void TestNothingWritten::wholeAttemptLeavesHomeEmpty()
{
    QTemporaryDir home;
    QTemporaryDir temporary;
    QTemporaryDir runtime;
    QVERIFY(home.isValid() && temporary.isValid() && runtime.isValid());
    const QDir root(home.path());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, root.path());
    environment.insert(u"XDG_CONFIG_HOME"_s, root.filePath(u".config"_s));
    environment.insert(u"XDG_CACHE_HOME"_s, root.filePath(u".cache"_s));
    environment.insert(u"XDG_DATA_HOME"_s, root.filePath(u".local/share"_s));
    environment.insert(u"XDG_STATE_HOME"_s, root.filePath(u".local/state"_s));
    // A session's runtime folder is volatile and private (mode 0700); the
    // sound system's client library makes its own empty folder there when
    // it looks for a sound server.
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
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

    QCOMPARE(entriesIn(home.path(), QDir::AllEntries), QStringList());
    QCOMPARE(entriesIn(temporary.path(), QDir::AllEntries), QStringList());
    QCOMPARE(entriesIn(runtime.path(), QDir::Files), QStringList());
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
    qint64 now = 1'800'000'000 - 1'800'000'000 % 60 + 30;
    ProgramWindows windows(ProgramFolders::beside(QStringLiteral(MAVO_CONTENT_DIR), u"."_s),
                           [&now] { return now; });
    QPointer<ExamWindow> window = windows.showExamWindow();
    bool loaded = false;
    QuestionView *view = showWithLoadedPaper(*window, &loaded);
    QVERIFY(view);
    QVERIFY(loaded);
    QCOMPARE(evaluate(view->page(), u"document.querySelectorAll('section.problem').length"_s), QVariant(5));

    auto *time = window->findChild<QLabel *>(u"lbl秒"_s);
    auto *timer = window->findChild<QTimer *>(u"tmr時間"_s);
    auto *effect = window->findChild<QSoundEffect *>();
    QTest::mouseClick(window->findChild<QPushButton *>(u"cmdスタート"_s), Qt::LeftButton);
    QInputMethodEvent input;
    input.setCommitString(u"ー２５８"_s);
    QApplication::sendEvent(window->findChild<QWidget *>(u"Text(3)"_s), &input);
    window->findChild<QCheckBox *>(u"chkMavo16(3)"_s)->setChecked(true);

    // A minute in, the student tries the paper's sound button.
    now += 60;
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QCOMPARE(time->text(), u"0:59"_s);
    QSignalSpy raised(view, &QuestionView::customEventRaised);
    evaluate(view->page(), u"document.getElementById('sound').click()"_s);
    QVERIFY(!raised.isEmpty() || raised.wait(LoadTimeout));

    while (timer->isActive()) {
        now += 60;
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    }
    QCOMPARE(time->text(), u"0:00"_s);
    QCOMPARE(effect->source(), QUrl::fromLocalFile(QStringLiteral(MAVO_CONTENT_DIR "/Zikan.wav")));

    QTest::mouseClick(window->findChild<QPushButton *>(u"cmd得点"_s), Qt::LeftButton);
    QCOMPARE(window->findChild<QLabel *>(u"lbl得点"_s)->text(), u"8"_s);
    QTest::mouseClick(window->findChild<QPushButton *>(u"cmd合格率"_s), Qt::LeftButton);
    QTRY_VERIFY(openWindow(u"frm合格ライン5"_s)); // 8 points: the band from 1 to 39
    window->findChild<QAction *>(u"mnuAbout"_s)->trigger();
    QTRY_VERIFY(openWindow(u"frmヘルプ"_s));

    windows.exitProgram();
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
