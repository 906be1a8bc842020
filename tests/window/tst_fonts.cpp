// The program's face on a machine with and without a Japanese font: with
// none, every label would be empty boxes, so the program says so once on
// standard error, naming the package to install. Each case runs in a child
// of this test, since the font database is read once a process; fontconfig
// is pointed at a folder with no font at all for the machine without one.

#include "fonts.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// Set in a child of this test: it asks for the program's face three times
// and says whether a Japanese face is installed.
constexpr char ChildVariable[] = "MAVO_TEST_FONTS_CHILD";

} // namespace

class TestFonts : public QObject
{
    Q_OBJECT

private slots:
    void missingFontIsNamedOnce_data();
    void missingFontIsNamedOnce();
};

void TestFonts::missingFontIsNamedOnce_data()
{
    QTest::addColumn<bool>("fontsHidden");
    QTest::addColumn<int>("linesNamingThePackage");

    QTest::newRow("the machine's fonts") << false << 0;
    QTest::newRow("no font at all") << true << 1;
}

void TestFonts::missingFontIsNamedOnce()
{
    QFETCH(bool, fontsHidden);
    QFETCH(int, linesNamingThePackage);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildVariable), u"1"_s);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    if (fontsHidden) {
        QFile config(dir.filePath(u"fonts.conf"_s));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(u"<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
                     "<dir>%1</dir><cachedir>%1/cache</cachedir></fontconfig>"_s.arg(dir.path()).toUtf8());
        config.close();
        environment.insert(u"FONTCONFIG_FILE"_s, config.fileName());
    }
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(child.readAllStandardOutput().trimmed(), fontsHidden ? "none" : "installed");

    const QList<QByteArray> lines = child.readAllStandardError().split('\n');
    QList<QByteArray> naming;
    std::copy_if(lines.cbegin(), lines.cend(), std::back_inserter(naming),
                 [](const QByteArray &line) { return line.contains(JapaneseFontPackage); });
    QCOMPARE(naming.size(), linesNamingThePackage);
    if (!naming.isEmpty())
        QVERIFY(naming.first().contains("no Japanese font is installed"));
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(ChildVariable)) {
        QGuiApplication app(argc, argv);
        for (int i = 0; i < 3; ++i)
            gothicFont(9);
        std::puts(japaneseFontInstalled() ? "installed" : "none");
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestFonts test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fonts.moc"
