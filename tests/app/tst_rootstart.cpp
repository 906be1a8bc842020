// The program run as root, as many first try it after installing it with
// sudo: without a way of turning the web engine's sandbox off it says in one
// line why it will not start and what to do, and ends with status 2 before
// any window; with one, it starts.

#include "rootstart.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

class TestRootStart : public QObject
{
    Q_OBJECT

private slots:
    void refusedOnlyAsRootWithTheSandboxOn_data();
    void refusedOnlyAsRootWithTheSandboxOn();
    void rootWithoutSwitchToldAndEndsBeforeAnyWindow();
};

void TestRootStart::refusedOnlyAsRootWithTheSandboxOn_data()
{
    QTest::addColumn<bool>("root");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("refused");
    QTest::newRow("an ordinary user") << false << QStringList() << false;
    QTest::newRow("root, nothing set") << true << QStringList() << true;
    QTest::newRow("root, QTWEBENGINE_DISABLE_SANDBOX=1")
            << true << QStringList{u"QTWEBENGINE_DISABLE_SANDBOX=1"_s} << false;
    QTest::newRow("root, --no-sandbox among the engine's flags")
            << true << QStringList{u"QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --no-sandbox"_s} << false;
    QTest::newRow("root, other engine flags only")
            << true << QStringList{u"QTWEBENGINE_CHROMIUM_FLAGS=--no-sandboxes --disable-gpu"_s} << true;
}

void TestRootStart::refusedOnlyAsRootWithTheSandboxOn()
{
    QFETCH(bool, root);
    QFETCH(QStringList, environment);
    QFETCH(bool, refused);
    QProcessEnvironment given;
    for (const QString &variable : environment)
        given.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QCOMPARE(sandboxRefusesRoot(root, given), refused);
}

void TestRootStart::rootWithoutSwitchToldAndEndsBeforeAnyWindow()
{
    if (::geteuid() != 0)
        QSKIP("needs root");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"QTWEBENGINE_DISABLE_SANDBOX"_s);
    environment.remove(u"QTWEBENGINE_CHROMIUM_FLAGS"_s);
    // A display that does not exist: a program that got as far as a window
    // would fail on it with another status and other words.
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"DISPLAY"_s, u":4095"_s);
    environment.insert(u"HOME"_s, home.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(MAVO_PROGRAM), {});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), RootRefusalStatus);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    const QByteArray said = program.readAllStandardError();
    QCOMPARE(said, QByteArray(RootRefusal));
    QCOMPARE(said.count('\n'), 1);
    QVERIFY(said.contains("root") && said.contains("QTWEBENGINE_DISABLE_SANDBOX=1"));
    // The same words in both languages.
    QVERIFY(QString::fromUtf8(said).contains(u"ふつうのユーザー"));
    QVERIFY(said.contains("ordinary user"));
    // Nothing left in the home folder.
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

QTEST_GUILESS_MAIN(TestRootStart)
#include "tst_rootstart.moc"
