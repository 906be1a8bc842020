// What reaches standard error when a page floods the program with warnings:
// a child of this test puts every line through the message gate, as the
// program does, and warns as Qt's web channel does when a page sends it
// junk, many times over, with control characters and megabytes in each.
// Standard error must stay small and hold no control character; the
// program's own lines come through as they are, before and after.

#include "messagegate.h"

#include <QLoggingCategory>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Set in the child's environment: it floods instead of watching.
constexpr char FloodVariable[] = "MAVO_TEST_FLOOD";

Q_LOGGING_CATEGORY(channel, "qt.webchannel")

void flood()
{
    installMessageGate();
    qCWarning(programLines, "Scriptlet1: the question paper C:\\papers\\00Mavo.dat is missing");
    // What a page can put in a message: escapes, a right-to-left override,
    // DEL, a C1 control, line breaks, and a megabyte of it.
    const QString junk = u"\x1b[31m\u202e\x7f\u009b2J\r\nforged line\u2028"_s;
    const QString huge = junk + QString(1 << 20, u'x');
    for (int i = 0; i < 20000; ++i)
        qCWarning(channel, "Could not convert argument %s %d", qPrintable(i % 1000 ? junk : huge), i);
    // A page that varies the start of every message.
    for (int i = 0; i < 20000; ++i)
        qWarning("%d %s", i, qPrintable(junk));
    qCWarning(programLines, "Scriptlet1: the exam goes on");
}

} // namespace

class TestMessageGate : public QObject
{
    Q_OBJECT

private slots:
    void floodStaysSmallAndPrintable();
};

void TestMessageGate::floodStaysSmallAndPrintable()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(FloodVariable), u"1"_s);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitCode(), 0);
    const QByteArray written = child.readAllStandardError();
    qInfo("%lld bytes, %lld lines written for 40,002 warnings, 20 of them of a megabyte", qint64(written.size()),
          qint64(written.count('\n')));

    QVERIFY2(written.size() < 64 * 1024, qPrintable(u"%1 bytes"_s.arg(written.size())));
    const QString text = QString::fromUtf8(written);
    for (const QChar c : text) {
        const char32_t u = c.unicode();
        QVERIFY2(u == u'\n' || !(u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0x2028 || (u >= 0x202a && u <= 0x202e)),
                 qPrintable(u"control character U+%1 written"_s.arg(uint(u), 4, 16, QLatin1Char('0'))));
    }
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.first(), u"Scriptlet1: the question paper C:\\papers\\00Mavo.dat is missing"_s);
    QCOMPARE(lines.last(), u"Scriptlet1: the exam goes on"_s);
    QVERIFY(!text.contains(u"\nforged line"_s));
    QVERIFY(text.contains(u"\\x1b[31m"_s));
    // What was left out is counted.
    QVERIFY(text.contains(u"(10000 more lines like"_s));
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(FloodVariable)) {
        flood();
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestMessageGate test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_messagegate.moc"
