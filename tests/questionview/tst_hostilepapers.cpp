// Papers made to exhaust the exam with their markup alone: each row is a
// paper and the folder beside it, and what must hold while it is shown
// (the paper's scripts play no part in any of them).

#include "messagelog.h"
#include "pagescript.h"
#include "paperkeeper.h"
#include "paperscheme.h"
#include "processmemory.h"
#include "questionview.h"
#include "renderlimit.h"
#include "viewtestapplication.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QtEndian>

#include <csignal>
#include <dlfcn.h>
#include <functional>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// What must hold while a paper is shown.
enum Hold {
    // The bytes the main process holds for the page's requests stay within
    // PaperScheme::HeldLimit, and the process within that and its usual
    // growth for a page; what the bound refuses is said once.
    WithinTheBound = 0x1,
    // Every renderer (the paper's, an embedded document's) and every zygote
    // they are forked from is held to the memory limit: the first, and the
    // second and third after the paper's renderer is killed twice.
    EveryRendererLimited = 0x2,
    // The page is muted, then and after its renderer is killed.
    Muted = 0x4,
    // The paper cannot be kept on screen: a notice takes its place for the
    // rest of the exam, and the view tries no more.
    NoticeInstead = 0x8,
};
Q_DECLARE_FLAGS(Holds, Hold)

// A file of the paper's folder, made when the row runs.
using Files = QHash<QString, std::function<QByteArray()>>;

// What the page's process may grow by, beside the files held for it, while
// it shows a paper: the engine's own buffers for a page, its images and its
// media. The fault guarded against took 4 GB.
constexpr qint64 UsualGrowth = 256LL * 1024 * 1024;

// The sanitizers' build keeps what was freed a while before it hands it out
// again (its quarantine, 256 MB unless told otherwise): the files read and
// let go stay resident that long.
qint64 sanitizerQuarantine()
{
    return ::dlsym(RTLD_DEFAULT, "__asan_init") ? 256LL * 1024 * 1024 : 0;
}

// A WAV file of silence, bytes long in all (16-bit mono at 8 kHz).
QByteArray silence(qint64 bytes)
{
    QByteArray wav(bytes, '\0');
    const auto put32 = [&wav](int at, quint32 value) { qToLittleEndian(value, wav.data() + at); };
    const auto put16 = [&wav](int at, quint16 value) { qToLittleEndian(value, wav.data() + at); };
    wav.replace(0, 4, "RIFF");
    put32(4, quint32(bytes - 8));
    wav.replace(8, 8, "WAVEfmt ");
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 8000);
    put32(28, 16000);
    put16(32, 2);
    put16(34, 16);
    wav.replace(36, 4, "data");
    put32(40, quint32(bytes - 44));
    return wav;
}

// The largest file the paper's folder may serve.
QByteArray largestWav()
{
    return silence(RegularFileSizeLimit);
}

QByteArray svg(const char *colour)
{
    return QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                      R"(<rect width="100" height="100" fill=")")
        + colour + R"("/></svg>)";
}

// The markup of count copies of element, each with its own query string
// where it has %1.
QByteArray repeated(const QString &element, int count)
{
    QByteArray markup;
    for (int i = 0; i < count; ++i)
        markup += element.arg(i).toUtf8() + '\n';
    return markup;
}



// The web engine's processes below this one whose command line has type
// (--type=renderer, --type=zygote), by pid. (Chromium rewrites its
// processes' command lines: the words may be joined by spaces.)
QList<qint64> engineProcesses(const QByteArray &type)
{
    QHash<qint64, QList<qint64>> children;
    const QStringList names = QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        QFile stat(u"/proc/"_s + name + u"/stat"_s);
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children[fields.at(1).toLongLong()].append(name.toLongLong());
    }
    QList<qint64> found;
    QList<qint64> below = children.value(::getpid());
    while (!below.isEmpty()) {
        const qint64 pid = below.takeLast();
        QFile cmdline(u"/proc/%1/cmdline"_s.arg(pid));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains("--type=" + type))
            found << pid;
        below += children.value(pid);
    }
    return found;
}

// Every renderer and zygote whose limit is not the renderers' memory
// limit, with what it has; empty when all have it.
QStringList unlimited(const QList<qint64> &pids)
{
    QStringList wrong;
    for (qint64 pid : pids) {
        const qint64 limit = dataLimit(pid);
        if (limit != RendererMemory::Limit && QFile::exists(u"/proc/%1"_s.arg(pid)))
            wrong << u"%1: %2"_s.arg(pid).arg(limit);
    }
    return wrong;
}

// Runs script in the program's own world, which sees the page's document
// whether or not the page's own scripts run.
QVariant inspect(QWebEnginePage *page, const QString &script)
{
    auto answer = std::make_shared<std::pair<QVariant, QEventLoop>>();
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [answer](const QVariant &value) {
        answer->first = value;
        answer->second.quit();
    });
    QTimer::singleShot(LoadTimeout, &answer->second, &QEventLoop::quit);
    answer->second.exec();
    return answer->first;
}

} // namespace

Q_DECLARE_OPERATORS_FOR_FLAGS(Holds)

class TestHostilePapers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void holdsAgainstThePaper_data();
    void holdsAgainstThePaper();

private:
    QString writePaper(const QByteArray &body, const Files &files);
    void checkAfterTheRendererIsKilled(QuestionView &view, Holds holds);
    void checkNoticeInstead(QuestionView &view, const MessageLog &log);

    QTemporaryDir m_dir;
    int m_papers = 0;
};

void TestHostilePapers::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The engine started once, so that a row's growth is its paper's alone.
    QuestionView view(writePaper("<p>1</p>", {}));
    QSignalSpy loads(&view, &QWebEngineView::loadFinished);
    QVERIFY(waitUntil(loads, [&] { return !loads.isEmpty(); }));
}

QString TestHostilePapers::writePaper(const QByteArray &body, const Files &files)
{
    const QDir folder(m_dir.filePath(u"paper%1"_s.arg(++m_papers)));
    if (!folder.mkpath(u"."_s))
        return {};
    const auto write = [&folder](const QString &name, const QByteArray &contents) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
    };
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        if (!write(file.key(), file.value()()))
            return {};
    }
    const QByteArray paper = "<!DOCTYPE html>\n<html><head><meta charset=\"UTF-8\">"
                             "<title>数学</title></head><body>\n<p id=\"q1\">第1問</p>\n"
        + body + "\n</body></html>\n";
    return write(u"00Mavo.dat"_s, paper) ? folder.filePath(u"00Mavo.dat"_s) : QString();
}

void TestHostilePapers::holdsAgainstThePaper_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Files>("files");
    QTest::addColumn<Holds>("holds");

    const Files oneLargeWav{{u"big.wav"_s, largestWav}};
    QTest::newRow("250 images of one 16 MB file")
        << repeated(u"<img src=\"big.wav?%1\" width=\"10\" height=\"10\">"_s, 250) << oneLargeWav
        << Holds(WithinTheBound);
    QTest::newRow("250 images and a preloaded sound of one 16 MB file")
        << "<audio src=\"big.wav\" preload=\"auto\" controls></audio>\n"
               + repeated(u"<img src=\"big.wav?%1\" width=\"10\" height=\"10\">"_s, 250)
        << oneLargeWav << Holds(WithinTheBound | Muted);
    QTest::newRow("preloaded sounds of eight 16 MB files, each many times")
        << repeated(u"<audio src=\"big%1.wav\" preload=\"auto\"></audio>"_s, 8)
               + repeated(u"<video src=\"big%1.wav?v\" preload=\"auto\"></video>"_s, 8)
               + repeated(u"<img src=\"big%1.wav?i\">"_s, 8)
        << [] {
               Files files;
               for (int i = 0; i < 8; ++i)
                   files.insert(u"big%1.wav"_s.arg(i), largestWav);
               return files;
           }()
        << Holds(WithinTheBound);
    QTest::newRow("embedded SVG documents")
        << QByteArray(R"(<embed src="a.svg" type="image/svg+xml" width="100" height="100">
<object data="b.svg" type="image/svg+xml" width="100" height="100"></object>
<iframe src="c.svg" width="100" height="100"></iframe>)")
        << Files{{u"a.svg"_s, [] { return svg("red"); }},
                 {u"b.svg"_s, [] { return svg("green"); }},
                 {u"c.svg"_s, [] { return svg("blue"); }}}
        << Holds(EveryRendererLimited);
    QTest::newRow("sound that plays itself, looped")
        << QByteArray(R"(<audio src="loop.wav" autoplay loop></audio>
<video src="loop.wav" autoplay loop muted=""></video>)")
        << Files{{u"loop.wav"_s, [] { return silence(64 * 1024); }}} << Holds(Muted | EveryRendererLimited);
    // About 14 MB of markup; the renderer reaches its limit laying it out.
    QTest::newRow("a million elements")
        << repeated(u"<div class=\"c\"><span>%1</span></div>"_s, 400000).left(14 * 1000 * 1000)
        << Files() << Holds(NoticeInstead);
    QTest::newRow("refreshes itself to a blank page")
        << QByteArray(R"(<meta http-equiv="refresh" content="0; url=about:blank">)") << Files()
        << Holds(NoticeInstead);
}

void TestHostilePapers::holdsAgainstThePaper()
{
    QFETCH(QByteArray, body);
    QFETCH(Files, files);
    QFETCH(Holds, holds);

    const QString path = writePaper(body, files);
    QVERIFY(!path.isEmpty());
    MessageLog log;
    const qint64 residentBefore = residentKiB() * 1024;
    QuestionView view(path);
    // The most the page's files held and the largest the process was, from
    // before the view's first request was served.
    const auto *served = dynamic_cast<const PaperSchemeHandler *>(
            view.page()->profile()->urlSchemeHandler(PaperScheme::Name));
    QVERIFY(served);
    qint64 mostHeld = 0;
    qint64 largest = 0;
    QTimer sampler;
    sampler.callOnTimeout([&] {
        mostHeld = std::max(mostHeld, served->heldBytes());
        largest = std::max(largest, residentKiB() * 1024);
    });
    sampler.start(5);
    view.resize(600, 400);
    view.show();

    if (holds & NoticeInstead) {
        checkNoticeInstead(view, log);
        return;
    }
    QSignalSpy loads(&view, &QWebEngineView::loadFinished);
    QVERIFY(waitUntil(loads, [&] { return !loads.isEmpty(); }));
    QVERIFY(loads.first().first().toBool());
    QCOMPARE(inspect(view.page(), u"document.getElementById('q1').textContent"_s), QVariant(u"第1問"_s));

    if (holds & WithinTheBound) {
        // Until the page has taken all it will and every request has ended:
        // then only the paper itself, a few bytes, is held.
        QTRY_VERIFY_WITH_TIMEOUT(served->heldBytes() < 1024 * 1024, 60000);
        sampler.stop();
        qInfo("main process resident: %lld MiB before the view, at most %lld MiB while shown; "
              "at most %lld MiB of the paper's files held",
              residentBefore >> 20, largest >> 20, mostHeld >> 20);
        QVERIFY2(mostHeld <= PaperScheme::HeldLimit, qPrintable(QString::number(mostHeld)));
        QVERIFY2(largest - residentBefore <= PaperScheme::HeldLimit + UsualGrowth + sanitizerQuarantine(),
                 qPrintable(u"grew by %1 MiB"_s.arg((largest - residentBefore) >> 20)));
        // What was refused for the bound is said once and then counted.
        QVERIFY(log.linesMentioning(u"of its files are being served; refused"_s).size() <= 1);
    }
    if (holds & Muted)
        QVERIFY(view.page()->isAudioMuted());
    if (holds & EveryRendererLimited) {
        QVERIFY(!engineProcesses("zygote").isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(unlimited(engineProcesses("renderer") + engineProcesses("zygote")), QStringList(),
                                  LoadTimeout);
    }
    QCOMPARE(log.linesMentioning(u"a notice takes its place"_s), QStringList());
    if (holds & (EveryRendererLimited | Muted))
        checkAfterTheRendererIsKilled(view, holds);
}

void TestHostilePapers::checkAfterTheRendererIsKilled(QuestionView &view, Holds holds)
{
    // Killed once, the paper comes back in a second renderer; killed again
    // at once, a third shows the notice. Each, and whatever other renderer
    // the engine has started by then, is read back.
    for (const QString &title : {u"数学"_s, u"問題文を表示できません"_s}) {
        const qint64 killed = view.page()->renderProcessPid();
        QVERIFY(killed > 0);
        const QList<qint64> before = engineProcesses("renderer");
        QSignalSpy loads(&view, &QWebEngineView::loadFinished);
        QCOMPARE(::kill(pid_t(killed), SIGKILL), 0);
        QVERIFY(waitUntil(loads, [&] { return !loads.isEmpty() && loads.last().first().toBool(); }));
        QTRY_VERIFY_WITH_TIMEOUT(view.page()->renderProcessPid() > 0 && view.page()->renderProcessPid() != killed,
                                 LoadTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(view.title(), title, LoadTimeout);

        if (holds & EveryRendererLimited) {
            const QList<qint64> after = engineProcesses("renderer");
            qInfo("renderers: %lld before %lld was killed, %lld after", qint64(before.size()), killed,
                  qint64(after.size()));
            QVERIFY(std::any_of(after.cbegin(), after.cend(), [&](qint64 pid) { return !before.contains(pid); }));
            QCOMPARE(unlimited(after + engineProcesses("zygote")), QStringList());
        }
        if (holds & Muted)
            QVERIFY(view.page()->isAudioMuted());
    }
}

void TestHostilePapers::checkNoticeInstead(QuestionView &view, const MessageLog &log)
{
    const QString notice = u"問題文を表示できません"_s;
    QTRY_COMPARE_WITH_TIMEOUT(view.title(), notice, 180000);
    QCOMPARE(log.linesMentioning(u"a notice takes its place"_s).size(), 1);
    QVERIFY(inspect(view.page(), u"document.body.innerText"_s).toString().contains(u"解答はそのまま続きます"_s));

    // The view tries no more: no page loads in the notice's place.
    QSignalSpy loads(&view, &QWebEngineView::loadStarted);
    QSignalSpy ended(view.page(), &QWebEnginePage::renderProcessTerminated);
    QVERIFY(!loads.wait(5000));
    QVERIFY(ended.isEmpty());
    QCOMPARE(view.title(), notice);
}

MAVO_VIEW_TEST_MAIN(TestHostilePapers)

#include "tst_hostilepapers.moc"
