// What reaches standard error when a page floods the program with lines: a
// child of this test puts every line through the message gate, as the
// program does, and warns as Qt's web channel does when a page sends it
// junk, or writes straight to its standard error as Chromium does, many
// times over, with control characters and megabytes in each. Standard
// error must stay small and hold no control character; the program's own
// lines come through as they are, before and after. A message of several
// lines keeps them, readable; the web engine's account of its graphics is
// shown only when asked for, and MAVO_RAW_STDERR=1 lets everything through
// as it was written.

#include "messagegate.h"

#include <QLoggingCategory>
#include <QProcess>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Set in the child's environment: it floods instead of watching, through
// Qt's warnings ("warnings") or straight to standard error (a row of
// straightToStandardError).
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

void writeStraight(const QByteArray &bytes)
{
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t now = ::write(STDERR_FILENO, bytes.constData() + written, size_t(bytes.size() - written));
        if (now <= 0)
            return;
        written += now;
    }
}

// Writes as Chromium does, past Qt, the flood the row names; then a last
// line, and waits for the test to have read it (on standard input).
void floodStraight(const QByteArray &row)
{
    installMessageGate();
    gateStandardError();
    qCWarning(programLines, "Scriptlet1: the exam starts");
    if (row == "40,000 lines") {
        for (int i = 0; i < 40000; ++i)
            writeStraight("[" + QByteArray::number(1000 + i) + "/181512.0" + QByteArray::number(i)
                          + ":ERROR:gpu_init.cc(523)] Passthrough is not supported\n");
    } else if (row == "control characters") {
        for (int i = 0; i < 100; ++i)
            writeStraight(QByteArray("\x1b[31m\x1b]0;title\x07 \r\0 \xe2\x80\xae \xc2\x9b" "2J \xff\xfe half\rforged line ", 48)
                          + QByteArray::number(i) + '\n');
    } else if (row == "one line of 50 MB") {
        const QByteArray megabyte(1 << 20, 'x');
        for (int i = 0; i < 50; ++i)
            writeStraight(megabyte);
        writeStraight("\n");
    }
    writeStraight("the last line\n");
    char wait;
    [[maybe_unused]] const ssize_t got = ::read(STDIN_FILENO, &wait, 1);
}

Q_LOGGING_CATEGORY(engineContext, "qt.webenginecontext")
Q_LOGGING_CATEGORY(multimedia, "qt.multimedia")

// What the web engine writes at every start, and a warning of several
// lines, each once; then a line written straight to standard error five
// times over, as Chromium does.
void information()
{
    installMessageGate();
    gateStandardError();
    qCInfo(engineContext, "\n\nGL Type: desktop\nSurface Type: OpenGL\nSurface Profile: CompatibilityProfile\n"
                          "Init Parameters:\n  *  application-name mavo \n");
    qCWarning(multimedia, "The sound device could not be opened:\nConnection refused\n\x1b[31mred");
    // Qt's words for a missing sound server, the program's own instead.
    sayInOwnWords({u"PulseAudioService: pa_context_connect() failed"_s, u"No audio device detected"_s},
                  u"MMControl1: no sound server"_s);
    for (int i = 0; i < 2; ++i) {
        qWarning("PulseAudioService: pa_context_connect() failed");
        qWarning("No audio device detected");
    }
    for (int i = 0; i < 5; ++i)
        writeStraight("\x1b[31mstraight\n");
    writeStraight("the last line\n");
    char wait;
    [[maybe_unused]] const ssize_t got = ::read(STDIN_FILENO, &wait, 1);
}

// What the child wrote on standard error: each line, checked to hold no
// control character.
QStringList printableLines(const QByteArray &written)
{
    const QString text = QString::fromUtf8(written);
    for (const QChar c : text) {
        const char32_t u = c.unicode();
        if (!(u == u'\n' || !(u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0x2028 || (u >= 0x202a && u <= 0x202e)))) {
            qWarning("control character U+%04x written", uint(u));
            return {};
        }
    }
    return text.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class TestMessageGate : public QObject
{
    Q_OBJECT

private slots:
    void floodStaysSmallAndPrintable();
    void straightToStandardError_data();
    void straightToStandardError();
    void informationShownWhenAskedFor_data();
    void informationShownWhenAskedFor();
};

void TestMessageGate::floodStaysSmallAndPrintable()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(FloodVariable), u"warnings"_s);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitCode(), 0);
    const QByteArray written = child.readAllStandardError();
    qInfo("%lld bytes, %lld lines written for 40,002 warnings, 20 of them of a megabyte", qint64(written.size()),
          qint64(written.count('\n')));

    QVERIFY2(written.size() < 64 * 1024, qPrintable(u"%1 bytes"_s.arg(written.size())));
    const QString text = QString::fromUtf8(written);
    const QStringList lines = printableLines(written);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.first(), u"Scriptlet1: the question paper C:\\papers\\00Mavo.dat is missing"_s);
    QCOMPARE(lines.last(), u"Scriptlet1: the exam goes on"_s);
    QVERIFY(!text.contains(u"\nforged line"_s));
    QVERIFY(text.contains(u"\\x1b[31m"_s));
    // What was left out is counted.
    QVERIFY(text.contains(u"(10000 more lines like"_s));
}

void TestMessageGate::straightToStandardError_data()
{
    QTest::addColumn<QString>("shown"); // a line of what is written, whole
    QTest::addColumn<QString>("counted"); // the line that counts the most left out

    QTest::newRow("40,000 lines") << u"[1000/181512.00:ERROR:gpu_init.cc(523)] Passthrough is not supported"_s
                                  << u"(10000 more lines like \"["_s;
    // An escape, a terminal title, a bell, a carriage return that would
    // write over the line, a NUL, a right-to-left override, a C1 control,
    // bytes that are not UTF-8.
    QTest::newRow("control characters")
        << u"\\x1b[31m\\x1b]0;title\\x07 \\x0d\\x00 \\u202e \\x9b2J \ufffd\ufffd half\\x0dforged line 0"_s
        << u"(10 more lines like"_s;
    // Cut short and marked so, however long it is.
    QTest::newRow("one line of 50 MB") << QString(300, u'x') + u'…' << QString();
}

namespace {

// Runs this test again as a child with environment, which floods its
// standard error; what the child's gate let through, once the child has
// ended well (false if it did not).
bool writtenByChild(const QProcessEnvironment &environment, QByteArray *written)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setReadChannel(QProcess::StandardError);
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForStarted())
        return false;
    // The gate's thread passes the lines on as they come; the child goes
    // once the last of them is out.
    while (!written->contains("the last line\n") && child.waitForReadyRead(60000))
        *written += child.readAllStandardError();
    child.closeWriteChannel();
    const bool ended = child.waitForFinished(60000) && child.exitStatus() == QProcess::NormalExit
        && child.exitCode() == 0;
    *written += child.readAllStandardError();
    return ended;
}

} // namespace

void TestMessageGate::straightToStandardError()
{
    QFETCH(QString, shown);
    QFETCH(QString, counted);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(FloodVariable), QString::fromUtf8(QTest::currentDataTag()));
    QByteArray written;
    QVERIFY(writtenByChild(environment, &written));
    qInfo("%lld bytes, %lld lines written", qint64(written.size()), qint64(written.count('\n')));

    QVERIFY2(written.size() < 16 * 1024, qPrintable(u"%1 bytes"_s.arg(written.size())));
    const QStringList lines = printableLines(written);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.first(), u"Scriptlet1: the exam starts"_s);
    QCOMPARE(lines.last(), u"the last line"_s);
    for (const QString &line : lines)
        QVERIFY2(line.size() <= 301, qPrintable(line));
    QVERIFY2(lines.contains(shown), qPrintable(shown));
    const QString text = QString::fromUtf8(written);
    if (!counted.isEmpty())
        QVERIFY2(text.contains(counted), qPrintable(counted));
}

void TestMessageGate::informationShownWhenAskedFor_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("lines"); // lines written, in this order
    QTest::addColumn<QStringList>("absent"); // text written nowhere

    const QStringList warning{u"qt.multimedia: The sound device could not be opened:"_s,
                              u"    Connection refused"_s, u"    \\x1b[31mred"_s};
    QTest::newRow("by default: no engine information, a warning's lines indented under it, own words")
            << QStringList()
            << warning + QStringList{u"MMControl1: no sound server"_s, u"\\x1b[31mstraight"_s, u"\\x1b[31mstraight"_s,
                                     u"\\x1b[31mstraight"_s, u"the last line"_s}
            << QStringList{u"GL Type"_s, u"\\x0a"_s, u"\x1b"_s, u"PulseAudioService"_s, u"No audio device"_s};
    QTest::newRow("the engine's information asked for through QT_LOGGING_RULES")
            << QStringList{u"QT_LOGGING_RULES=qt.webenginecontext.info=true"_s}
            << QStringList{u"qt.webenginecontext: "_s, u"    GL Type: desktop"_s, u"    Surface Type: OpenGL"_s,
                           u"    Surface Profile: CompatibilityProfile"_s, u"    Init Parameters:"_s,
                           u"      *  application-name mavo "_s}
                    + warning
            << QStringList{u"\\x0a"_s, u"\x1b"_s};
    QTest::newRow("everything raw for a school's support: MAVO_RAW_STDERR=1")
            << QStringList{u"MAVO_RAW_STDERR=1"_s}
            << QStringList{u"qt.webenginecontext: "_s, u""_s, u"GL Type: desktop"_s, u"Surface Type: OpenGL"_s,
                           u"Surface Profile: CompatibilityProfile"_s, u"Init Parameters:"_s,
                           u"  *  application-name mavo "_s, u""_s,
                           u"qt.multimedia: The sound device could not be opened:"_s, u"Connection refused"_s,
                           u"\x1b[31mred"_s, u"PulseAudioService: pa_context_connect() failed"_s,
                           u"No audio device detected"_s, u"PulseAudioService: pa_context_connect() failed"_s,
                           u"No audio device detected"_s, u"\x1b[31mstraight"_s, u"\x1b[31mstraight"_s, u"\x1b[31mstraight"_s,
                           u"\x1b[31mstraight"_s, u"\x1b[31mstraight"_s, u"the last line"_s}
            << QStringList{u"\\x"_s, u"MMControl1"_s};
}

void TestMessageGate::informationShownWhenAskedFor()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, absent);

    QProcessEnvironment given = QProcessEnvironment::systemEnvironment();
    given.remove(u"QT_LOGGING_RULES"_s);
    given.remove(u"MAVO_RAW_STDERR"_s);
    given.insert(QString::fromLatin1(FloodVariable), u"information"_s);
    for (const QString &variable : environment)
        given.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QByteArray written;
    QVERIFY(writtenByChild(given, &written));

    const QString text = QString::fromUtf8(written);
    QStringList said = text.split(u'\n');
    QCOMPARE(said.takeLast(), QString()); // every line ends
    // The lines asked for, in order, among whatever else is written.
    qsizetype at = 0;
    for (const QString &line : lines) {
        at = said.indexOf(line, at);
        QVERIFY2(at >= 0, qPrintable(u"not written: \"%1\" in:\n%2"_s.arg(line, text)));
        ++at;
    }
    for (const QString &part : absent)
        QVERIFY2(!text.contains(part), qPrintable(u"written: \"%1\" in:\n%2"_s.arg(part, text)));
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(FloodVariable)) {
        const QByteArray row = qgetenv(FloodVariable);
        if (row == "warnings")
            flood();
        else if (row == "information")
            information();
        else
            floodStraight(row);
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestMessageGate test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_messagegate.moc"
