// Scriptlet1 on a real WebEngine page: the ".dat" paper is shown as HTML with
// its figures, its script reaches the exam window, and it stays the only thing
// the view shows, with nothing fetched from the network.

#include "printable.h"
#include "messagelog.h"
#include "pagescript.h"
#include "paperscheme.h"
#include "questionhost.h"
#include "questionview.h"
#include "renderlimit.h"
#include "viewtestapplication.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <QUrl>
#include <QWindow>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;

class TestQuestionView : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void showsThePaper_data();
    void showsThePaper();
    void missingPaperLeavesBlankPage_data();
    void missingPaperLeavesBlankPage();
    void badPaperIsShownAsItIs_data();
    void badPaperIsShownAsItIs();
    void largePaperIsShown();
    void missingFigureIsNamedOnce();

    void soundButtonRings_data();
    void soundButtonRings();
    void pageReachesNoHost_data();
    void pageReachesNoHost();

    void staysOnThePaper_data();
    void staysOnThePaper();
    void comesBackFromABlankPage_data();
    void comesBackFromABlankPage();
    void leavingAtEveryLoadEndsWithScriptsOff();
    void comesBackWhenItsRendererEnds_data();
    void comesBackWhenItsRendererEnds();
    void arrayBuffersMeetTheLimit();
    void solutionsOnlyOnceShown();
    void followsInPageAnchors();
    void opensNoWindows_data();
    void opensNoWindows();
    void dialogsHoldNothingUp_data();
    void dialogsHoldNothingUp();
    void fileInputOpensNoDialog();
    void pickersOpenNoDialog_data();
    void pickersOpenNoDialog();
    void savesNoDownload_data();
    void savesNoDownload();
    void showsNoContextMenu();

    void readsNothingOutsideItsFolder_data();
    void readsNothingOutsideItsFolder();
    void readsNothingOutsideWhileALinkIsSwapped();
    void floodIsWrittenEscapedAndCounted();
    void fetchesNothingFromTheNetwork_data();
    void fetchesNothingFromTheNetwork();
    void peerConnectionReachesNoServer();
    void proxyPortCannotBeTaken();
    void leavesNothingBehind();
    void keepsNoStoreInTheProgram_data();
    void keepsNoStoreInTheProgram();
    void writesNothingToTheClipboard_data();
    void writesNothingToTheClipboard();

private:
    // The paper with body in a folder "paper" of its own, beside the figure
    // and the files its tests look for, inside and outside that folder.
    QString writePaper(const QByteArray &body);

    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// The limit on data memory the kernel holds process pid to, in bytes (soft
// and hard alike); -1 for none, or unreadable.
qint64 dataLimit(qint64 pid)
{
    QFile limits(u"/proc/%1/limits"_s.arg(pid));
    if (!limits.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : limits.readAll().split('\n')) {
        if (!line.startsWith("Max data size"))
            continue;
        const QList<QByteArray> words = line.mid(13).simplified().split(' ');
        if (words.size() < 2 || words.at(0) != words.at(1))
            return -1;
        bool number = false;
        const qint64 bytes = words.at(0).toLongLong(&number);
        return number ? bytes : -1;
    }
    return -1;
}

// A 1x1 GIF, the format the real paper's figures come in.
const QByteArray TinyGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

// The paper's sound button and its script, as the real paper has them
// (content/paper/head.html and tail.html), the button where a test can
// click it.
const QByteArray SoundButtonMarkup =
    R"(<button type="button" id="sound" style="position: absolute; left: 0; top: 100px; width: 200px; height: 60px"
        >♪ 終了音</button>)";
const QByteArray SoundButton = SoundButtonMarkup + R"(
<script>
  (function () {
    var host = null;
    if (typeof QWebChannel !== "undefined" && typeof qt !== "undefined" && qt.webChannelTransport) {
      new QWebChannel(qt.webChannelTransport, function (channel) { host = channel.objects.host; });
    }
    document.getElementById("sound").addEventListener("click", function () {
      if (host) host.raiseEvent("sound", "");
    });
  })();
</script>
)";
const QPoint OnSoundButton(100, 130);

// The view starts loading in its constructor; call this right after it.
bool firstLoadSucceeds(QuestionView &view)
{
    QSignalSpy loads(&view, &QWebEngineView::loadFinished);
    return waitUntil(loads, [&] { return !loads.isEmpty(); }) && loads.first().first().toBool();
}

bool titleBecomes(QuestionView &view, const QString &title)
{
    QSignalSpy titles(&view, &QWebEngineView::titleChanged);
    return waitUntil(titles, [&] { return view.title() == title; });
}

// Every modal window shown while it lives, by class, each closed at once so
// that the test goes on even where one would have held the page up.
class ModalWatch
{
public:
    ModalWatch()
    {
        m_timer.callOnTimeout([this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                seen << QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        m_timer.start(20);
    }

    QStringList seen;

private:
    QTimer m_timer;
};

bool anyPopupShown()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    return std::any_of(widgets.cbegin(), widgets.cend(), [](QWidget *widget) {
        return widget->isVisible() && (qobject_cast<QMenu *>(widget) || qobject_cast<QDialog *>(widget));
    });
}

} // namespace

void TestQuestionView::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestQuestionView::writePaper(const QByteArray &body)
{
    const QDir root(m_dir->path());
    const auto write = [&root](const QString &name, const QByteArray &contents) {
        QFile file(root.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
    };
    const QByteArray paper = "<!DOCTYPE html>\n<html><head><meta charset=\"UTF-8\">"
                             "<title>数学</title></head><body>\n"
        + body + "\n</body></html>\n";
    const bool written = root.mkpath(u"paper/sub"_s) && write(u"paper/00Mavo.dat"_s, paper)
        && write(u"paper/figure1.gif"_s, TinyGif) && write(u"paper/inside.txt"_s, "inside")
        && write(u"paper/sub/below.txt"_s, "below")
        && write(u"paper/other.html"_s, "<html><head><title>other</title></head></html>")
        && write(u"outside.txt"_s, "outside") && write(u"outside.gif"_s, TinyGif)
        // Links inside the folder that lead out of it.
        && QFile::link(root.filePath(u"outside.txt"_s), root.filePath(u"paper/link.txt"_s))
        && QFile::link(root.path(), root.filePath(u"paper/up"_s));
    return written ? root.filePath(u"paper/00Mavo.dat"_s) : QString();
}

void TestQuestionView::showsThePaper_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("title from the head") << u"document.title"_s << QVariant(u"数学"_s);
    QTest::newRow("Japanese text read as UTF-8")
        << u"document.getElementById('q1').textContent"_s << QVariant(u"次の問いに答えよ。"_s);
    QTest::newRow("parsed as HTML, not shown as text")
        << u"document.querySelectorAll('body p').length"_s << QVariant(2);
    QTest::newRow("figure beside it loads by relative name")
        << u"var f = document.getElementById('fig'); f.complete && f.naturalWidth"_s << QVariant(1);
    QTest::newRow("served under the paper's own address, not as a file")
        << u"location.href"_s << QVariant(u"mavo://paper/00Mavo.dat"_s);
}

void TestQuestionView::showsThePaper()
{
    QFETCH(QString, script);
    QFETCH(QVariant, expected);

    const QString path = writePaper("<p id=\"q1\">次の問いに答えよ。</p>"
                                    "<p><img id=\"fig\" src=\"figure1.gif\"></p>");
    QVERIFY(!path.isEmpty());
    QuestionView view(path);
    QCOMPARE(view.objectName(), u"Scriptlet1"_s);
    QVERIFY(firstLoadSucceeds(view));

    QCOMPARE(evaluate(view.page(), script), expected);
    QCOMPARE(view.url(), PaperScheme::paperUrl(path));
}

void TestQuestionView::missingPaperLeavesBlankPage_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("no such file") << u"00Mavo.dat"_s;
    QTest::newRow("a folder in its place") << u"folder.dat"_s;
    QTest::newRow("an empty file") << u"empty.dat"_s;
}

void TestQuestionView::missingPaperLeavesBlankPage()
{
    QFETCH(QString, name);
    QVERIFY(QDir(m_dir->path()).mkdir(u"folder.dat"_s));
    QFile empty(m_dir->filePath(u"empty.dat"_s));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    const QString path = m_dir->filePath(name);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Scriptlet1: .*"_s + QRegularExpression::escape(name)));
    QTest::failOnWarning(QRegularExpression(u"Scriptlet1"_s));
    QuestionView view(path);
    QVERIFY(firstLoadSucceeds(view));

    QCOMPARE(evaluate(view.page(), u"document.body ? document.body.innerHTML : ''"_s), QVariant(QString()));
    QCOMPARE(evaluate(view.page(), u"document.title"_s), QVariant(QString()));
    QVERIFY(!anyPopupShown());
}

void TestQuestionView::badPaperIsShownAsItIs_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("problem");  // what the one warning says
    QTest::addColumn<QString>("script");   // run in the shown page
    QTest::addColumn<QVariant>("expected");

    // "次の問いに答えよ。" in Shift-JIS.
    const QByteArray shiftJis = QByteArray::fromHex("8e9f82cc96e282a282c9939a82a682e68142");
    const QString bodyText = u"document.body ? document.body.textContent.trim() : ''"_s;

    QTest::newRow("plain text, no markup")
        << QByteArray("Question 1. Answer it.\n") << u"does not begin with HTML markup"_s << bodyText
        << QVariant(u"Question 1. Answer it."_s);
    QTest::newRow("Shift-JIS that says so is read as Shift-JIS")
        << "<html><head><meta charset=\"Shift_JIS\"></head><body><p id=\"q1\">" + shiftJis + "</p></body></html>"
        << u"is not UTF-8 text"_s << u"document.getElementById('q1').textContent"_s
        << QVariant(u"次の問いに答えよ。"_s);
    QTest::newRow("UTF-8 cut off inside a character")
        << QByteArray("<p id=\"q1\">1</p>\xE6\xAC") << u"is not UTF-8 text"_s
        << u"document.getElementById('q1').textContent"_s << QVariant(u"1"_s);
    QTest::newRow("a picture in its place")
        << QByteArray(TinyGif) << u"is not UTF-8 text and does not begin with HTML markup"_s
        << u"document.body.textContent.startsWith('GIF89a')"_s << QVariant(true);
}

void TestQuestionView::badPaperIsShownAsItIs()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, problem);
    QFETCH(QString, script);
    QFETCH(QVariant, expected);

    const QString path = m_dir->filePath(u"00Mavo.dat"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contents), contents.size());
    file.close();

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(u"^Scriptlet1: the question paper "_s
                                            + QRegularExpression::escape(path + u' ' + problem)));
    QTest::failOnWarning(QRegularExpression(u"Scriptlet1|00Mavo"_s));
    QuestionView view(path);
    QVERIFY(firstLoadSucceeds(view));
    QCOMPARE(view.url(), PaperScheme::paperUrl(path));
    QCOMPARE(evaluate(view.page(), script), expected);
}

void TestQuestionView::largePaperIsShown()
{
    // Ten megabytes of questions, far past what a data URL could carry.
    QByteArray body;
    const QByteArray paragraph = "<p>" + QByteArray(1000, 'x') + "</p>\n";
    while (body.size() < 10 * 1024 * 1024)
        body += paragraph;
    body += "<p id=\"last\">最後の問い</p>";
    const QString path = writePaper(body);
    QVERIFY(!path.isEmpty());
    QVERIFY(QFileInfo(path).size() > 10 * 1024 * 1024);

    QTest::failOnWarning(QRegularExpression(u"Scriptlet1"_s));
    QuestionView view(path);
    QVERIFY(firstLoadSucceeds(view));
    QCOMPARE(evaluate(view.page(), u"document.getElementById('last').textContent"_s), QVariant(u"最後の問い"_s));
    QCOMPARE(evaluate(view.page(), u"document.querySelectorAll('p').length"_s).toInt(),
             body.count("<p") );
}

void TestQuestionView::missingFigureIsNamedOnce()
{
    // The same missing figure twice, beside one that is there.
    const QString path = writePaper(R"(<p id="q1">1</p>
        <img id="a" src="figure9.gif" onerror="this.dataset.failed = 1">
        <img id="b" src="figure9.gif?again" onerror="this.dataset.failed = 1">
        <img id="c" src="figure1.gif">)");
    QVERIFY(!path.isEmpty());
    const QString missing = QFileInfo(path).dir().filePath(u"figure9.gif"_s);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Scriptlet1: .*"_s + QRegularExpression::escape(missing)
                                                          + u", which is missing; refused"_s));
    // The second request is only counted, and the count said when the view goes.
    QTest::ignoreMessage(QtWarningMsg, "Scriptlet1: 1 more like that left out (missing files)");
    QTest::failOnWarning(QRegularExpression(u"Scriptlet1|figure"_s));
    QuestionView view(path);
    QVERIFY(firstLoadSucceeds(view));
    const QString state = u"[a, b].map(function (i) { return i.dataset.failed; }).join() + ' ' + c.naturalWidth"_s;
    QCOMPARE(evaluate(view.page(), state), QVariant(u"1,1 1"_s));
    QCOMPARE(evaluate(view.page(), u"document.getElementById('q1').textContent"_s), QVariant(u"1"_s));
}

void TestQuestionView::staysOnThePaper_data()
{
    QTest::addColumn<QString>("script");

    QTest::newRow("link to a file beside it") << u"document.getElementById('beside').click()"_s;
    QTest::newRow("link to a web page") << u"document.getElementById('web').click()"_s;
    QTest::newRow("link to another scheme") << u"document.getElementById('mail').click()"_s;
    QTest::newRow("script changes the location") << u"location.href = 'other.html'"_s;
    QTest::newRow("form posted") << u"document.getElementById('form').submit()"_s;
    QTest::newRow("script reloads") << u"location.reload()"_s;
}

void TestQuestionView::staysOnThePaper()
{
    QFETCH(QString, script);

    const QString path = writePaper(R"(<p id="q1">1</p>
        <a id="beside" href="other.html">other</a>
        <a id="web" href="http://127.0.0.1:9/">web</a>
        <a id="mail" href="mailto:someone@example.com">mail</a>
        <form id="form" method="post" action="other.html"><input name="x" value="1"></form>)");
    QVERIFY(!path.isEmpty());
    QuestionView view(path);
    QVERIFY(firstLoadSucceeds(view));
    QVERIFY(evaluate(view.page(), u"document.getElementById('q1').dataset.mark = 'still here'"_s).isValid());

    QSignalSpy loads(&view, &QWebEngineView::loadFinished);
    evaluate(view.page(), script);
    // A refused navigation still starts loading and ends in a failed
    // loadFinished, which is what there is to wait for.
    QVERIFY(waitUntil(loads, [&] { return !loads.isEmpty(); }));
    QCOMPARE(loads.first().first().toBool(), false);

    QCOMPARE(view.url(), PaperScheme::paperUrl(path));
    QCOMPARE(evaluate(view.page(), u"document.getElementById('q1').dataset.mark"_s), QVariant(u"still here"_s));
    QCOMPARE(view.title(), u"数学"_s);
}

namespace {

// What the student does with the paper's sound button, as a mouse or the
// keyboard does it.
enum class Student { Nothing, Clicks, ClicksBeside, PressesSpace, PressesEnter };

void studentUses(QuestionView &view, Student student)
{
    switch (student) {
    case Student::Nothing:
        break;
    case Student::Clicks:
        QTest::mouseClick(view.focusProxy(), Qt::LeftButton, {}, OnSoundButton);
        break;
    case Student::ClicksBeside:
        QTest::mouseClick(view.focusProxy(), Qt::LeftButton, {}, OnSoundButton + QPoint(0, 100));
        break;
    case Student::PressesSpace:
    case Student::PressesEnter:
        evaluate(view.page(), u"document.getElementById('sound').focus()"_s);
        QTest::keyClick(view.focusProxy(), student == Student::PressesSpace ? Qt::Key_Space : Qt::Key_Return);
        break;
    }
}

// The view, on screen, with the paper at path; each ring counted in raised.
bool showRinging(QuestionView &view)
{
    if (!firstLoadSucceeds(view))
        return false;
    view.resize(400, 300);
    view.show();
    return QTest::qWaitForWindowExposed(&view) && view.focusProxy();
}

// Every ring asked for so far has reached the window: the channel keeps its
// messages in order, and one sent after them from the program's world,
// which renames the host, has been handled. False if it never was.
bool ringsAllHeard(QuestionView &view)
{
    auto *host = view.findChild<QuestionHost *>();
    static int round = 0;
    const QString mark = u"heard %1"_s.arg(++round);
    // Property 0 is every QObject's objectName.
    view.page()->runJavaScript(
        uR"(qt.webChannelTransport.send(JSON.stringify({type: 9, object: 'host', property: 0, value: '%1'})))"_s.arg(
            mark),
        QWebEngineScript::ApplicationWorld);
    return host && QTest::qWaitFor([&] { return host->objectName() == mark; }, LoadTimeout);
}

} // namespace

void TestQuestionView::soundButtonRings_data()
{
    QTest::addColumn<QString>("script"); // what the page's own script does first
    QTest::addColumn<Student>("student");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("rings"); // negative: at least one, at most twice the opposite

    QTest::newRow("the student clicks it") << QString() << Student::Clicks << 1 << 1;
    QTest::newRow("the student presses Space on it") << QString() << Student::PressesSpace << 1 << 1;
    QTest::newRow("the student presses Enter on it") << QString() << Student::PressesEnter << 1 << 1;
    QTest::newRow("the student clicks beside it") << QString() << Student::ClicksBeside << 1 << 0;
    // Only the student rings: not a click the page's script makes.
    QTest::newRow("the page clicks it") << u"document.getElementById('sound').click()"_s << Student::Nothing << 0
                                        << 0;
    QTest::newRow("the page sends it a click")
        << u"document.getElementById('sound').dispatchEvent(new MouseEvent('click', {bubbles: true}))"_s
        << Student::Nothing << 0 << 0;
    QTest::newRow("the page clicks it when the student clicks beside it")
        << u"document.body.addEventListener('mouseup', function () { document.getElementById('sound').click(); })"_s
        << Student::ClicksBeside << 1 << 0;
    // A student who clicks on and on is heard a few times a second. (The
    // clicks may straddle a second's turn: then twice that.)
    QTest::newRow("twenty clicks at once") << QString() << Student::Clicks << 20 << -QuestionHost::RingsPerSecond;
}

void TestQuestionView::soundButtonRings()
{
    QFETCH(QString, script);
    QFETCH(Student, student);
    QFETCH(int, times);
    QFETCH(int, rings);

    const QString path = writePaper(SoundButton);
    QVERIFY(!path.isEmpty());
    int raised = 0;
    QuestionView view(path, nullptr, {[&raised] { ++raised; }, {}});
    QVERIFY(showRinging(view));
    if (!script.isEmpty())
        evaluate(view.page(), script);
    for (int i = 0; i < times; ++i)
        studentUses(view, student);

    if (rings > 0)
        QTRY_VERIFY_WITH_TIMEOUT(raised >= rings, LoadTimeout);
    if (rings < 0) {
        // Every click has been handled by then.
        QElapsedTimer since;
        since.start();
        QTRY_VERIFY_WITH_TIMEOUT(raised > 0 && since.elapsed() > 1500, LoadTimeout);
    }
    QVERIFY(ringsAllHeard(view));
    if (rings >= 0)
        QCOMPARE(raised, rings);
    else
        QVERIFY2(raised <= -2 * rings, qPrintable(QString::number(raised)));
}

void TestQuestionView::pageReachesNoHost_data()
{
    // What the page's script does with the channel, were it there: host is
    // the channel's object.
    QTest::addColumn<QString>("attack");

    QTest::newRow("a call of 120 MB") << u"host.raiseEvent('x'.repeat(120 << 20), '')"_s;
    QTest::newRow("5,000 calls")
        << u"for (var i = 0; i < 5000; ++i) host.raiseEvent('sound', {n: i, forged: 'xxxxxxxx'})"_s;
    QTest::newRow("control characters")
        << u"host.raiseEvent('\\x1b[31m\\nforged line\\u202e', '\\0'); "
           "qt.webChannelTransport.send('\\x1b[2J\\nforged line ' + 'x'.repeat(1 << 20))"_s;
    QTest::newRow("junk straight to the transport, 5,000 times")
        << u"for (var i = 0; i < 5000; ++i) qt.webChannelTransport.send('{\"type\": 6, \"forged\": ' + i)"_s;
}

void TestQuestionView::pageReachesNoHost()
{
    QFETCH(QString, attack);

    // The page says when it has tried, or that it found no channel; where
    // there is one, its sound button rings through it, as the paper's does.
    const QString paper = uR"(<script>
        try {
            new QWebChannel(qt.webChannelTransport, function (channel) {
                var host = channel.objects.host;
                %1;
                document.getElementById('sound').addEventListener('click', function () {
                    host.raiseEvent('sound', '');
                });
                document.title = 'tried';
            });
        } catch (e) {
            document.title = 'no channel';
        }
        </script>)"_s.arg(attack);
    const QString path = writePaper(SoundButtonMarkup + paper.toUtf8());
    QVERIFY(!path.isEmpty());
    MessageLog log;
    // The window's own events go on all along.
    QElapsedTimer sinceTick;
    qint64 longestStill = 0;
    QTimer heartbeat;
    heartbeat.callOnTimeout([&] {
        longestStill = std::max(longestStill, sinceTick.restart());
    });
    sinceTick.start();
    heartbeat.start(100);
    int raised = 0;
    QuestionView view(path, nullptr, {[&raised] { ++raised; }, {}});
    QVERIFY(showRinging(view));
    QSignalSpy titles(&view, &QWebEngineView::titleChanged);
    QVERIFY(waitUntil(titles, [&] { return view.title() != u"数学"_s; }));

    // Nothing of the page's has rung, and the student's button still does.
    QVERIFY(ringsAllHeard(view));
    QCOMPARE(raised, 0);
    studentUses(view, Student::Clicks);
    QTRY_COMPARE_WITH_TIMEOUT(raised, 1, LoadTimeout);
    heartbeat.stop();
    QCOMPARE(view.title(), u"no channel"_s);
    QCOMPARE(evaluate(view.page(), u"typeof qt + ' ' + typeof QWebChannel"_s), QVariant(u"undefined undefined"_s));
    // Nothing the page sent is written anywhere.
    QCOMPARE(log.linesMentioning(u"forged"_s), QStringList());
    QCOMPARE(log.linesMentioning(u"xxxxxxxx"_s), QStringList());
    QVERIFY2(longestStill < 3000, qPrintable(u"the window stood still for %1 ms"_s.arg(longestStill)));
}

void TestQuestionView::comesBackFromABlankPage_data()
{
    QTest::addColumn<QString>("script");

    // The engine loads a blank page of its own without asking the view.
    QTest::newRow("script goes to a blank page") << u"location.href = 'about:blank'"_s;
    QTest::newRow("link to a blank page") << u"document.getElementById('blank').click()"_s;
    QTest::newRow("refresh to a blank page")
        << u"document.head.insertAdjacentHTML('beforeend', "
           "'<meta http-equiv=\"refresh\" content=\"0; url=about:blank\">')"_s;
    QTest::newRow("blank page opened in its place") << u"window.open('about:blank', '_self')"_s;
}

void TestQuestionView::comesBackFromABlankPage()
{
    QFETCH(QString, script);

    const QString path = writePaper(R"(<p id="q1">1</p><a id="blank" href="about:blank">blank</a>
        <div style="height: 5000px"></div><p id="q5">5</p>)");
    QVERIFY(!path.isEmpty());
    QTest::ignoreMessage(QtWarningMsg, "Scriptlet1: the question paper went to about:blank; the paper is shown again");
    QTest::failOnWarning(QRegularExpression(u"Scriptlet1"_s));
    QuestionView view(path);
    view.resize(400, 300);
    view.show();
    QVERIFY(firstLoadSucceeds(view));
    // The student is reading further down.
    evaluate(view.page(), u"window.scrollTo(0, 1500)"_s);
    QTRY_COMPARE(view.page()->scrollPosition().y(), 1500.0);

    QSignalSpy urls(&view, &QWebEngineView::urlChanged);
    evaluate(view.page(), script);
    QVERIFY(waitUntil(urls, [&] { return urls.count() >= 2; })); // away and back
    QTRY_COMPARE(evaluate(view.page(), u"document.getElementById('q1') ? window.scrollY : -1"_s), QVariant(1500));
    QCOMPARE(view.url(), PaperScheme::paperUrl(path));
    QCOMPARE(view.title(), u"数学"_s);
}

void TestQuestionView::leavingAtEveryLoadEndsWithScriptsOff()
{
    // A paper that sends itself to a blank page as soon as it is shown: after
    // a few restores it is shown with its scripts off, and stays, readable.
    const QString path = writePaper(R"(<p id="q1">第1問</p><script>location.href = 'about:blank';</script>)");
    QVERIFY(!path.isEmpty());
    MessageLog log;
    QuestionView view(path);
    view.resize(400, 300);
    view.show();
    const QString line = u"the question paper keeps failing; it is shown again with its scripts off"_s;
    QTRY_COMPARE_WITH_TIMEOUT(log.linesMentioning(line).size(), 1, LoadTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(view.url(), PaperScheme::paperUrl(path), LoadTimeout);
    QString text;
    QTRY_VERIFY_WITH_TIMEOUT((view.page()->toPlainText([&text](const QString &plain) { text = plain; }),
                              text.contains(u"第1問"_s)),
                             LoadTimeout);
    // It stays: no page is loaded in its place, and the view never gave up.
    QSignalSpy urls(&view, &QWebEngineView::urlChanged);
    QVERIFY(!urls.wait(1000));
    QCOMPARE(view.url(), PaperScheme::paperUrl(path));
    QVERIFY(log.linesMentioning(u"not shown again"_s).isEmpty());
}

void TestQuestionView::comesBackWhenItsRendererEnds_data()
{
    QTest::addColumn<QString>("script"); // run in the page; empty: the renderer is killed
    QTest::addColumn<QString>("line");   // what is written about it

    QTest::newRow("renderer killed") << QString() << u"the question paper's renderer ended"_s;
    // Ordinary script objects, kept: the page's memory grows until the limit
    // stops the renderer.
    QTest::newRow("page allocates without end")
        << u"window.hog = []; setInterval(function () {"
           " for (var i = 0; i < 8; ++i) hog.push(new Array(1 << 20).fill(i + 0.5)); }, 0)"_s
        << u"the question paper's renderer ended"_s;
}

void TestQuestionView::comesBackWhenItsRendererEnds()
{
    QFETCH(QString, script);
    QFETCH(QString, line);

    const QString path = writePaper(R"(<p id="q1">1</p>)");
    QVERIFY(!path.isEmpty());
    MessageLog log;
    int told = 0;
    QuestionView view(path, nullptr, {{}, [&told] { ++told; }});
    view.resize(400, 300);
    view.show();
    QVERIFY(firstLoadSucceeds(view));
    const qint64 first = view.page()->renderProcessPid();
    QVERIFY(first > 0);
    QCOMPARE(dataLimit(first), RendererMemory::Limit);

    QSignalSpy ended(view.page(), &QWebEnginePage::renderProcessTerminated);
    QSignalSpy loads(&view, &QWebEngineView::loadFinished);
    if (script.isEmpty())
        QCOMPARE(::kill(pid_t(first), SIGKILL), 0);
    else
        view.page()->runJavaScript(script);
    QVERIFY(ended.wait(60000));
    QVERIFY(waitUntil(loads, [&] { return !loads.isEmpty() && loads.last().first().toBool(); }));

    // The paper is back, in a new renderer, and the window is told once.
    QCOMPARE(evaluate(view.page(), u"document.getElementById('q1').textContent"_s), QVariant(u"1"_s));
    QVERIFY(view.page()->renderProcessPid() != first);
    QCOMPARE(dataLimit(view.page()->renderProcessPid()), RendererMemory::Limit);
    QCOMPARE(told, 1);
    QCOMPARE(log.linesMentioning(line).size(), 1);
}

void TestQuestionView::solutionsOnlyOnceShown()
{
    // A paper of two problems whose own script watches for anything new in
    // the page and keeps what it saw.
    const QString path = writePaper(R"(<section class="problem" id="p1"><h2>第1問</h2><p>問1</p></section>
<section class="problem" id="p2"><h2>第2問</h2><p>問2</p></section>
<script>
window.seen = [];
new MutationObserver(function (changes) {
    for (const change of changes)
        for (const node of change.addedNodes)
            window.seen.push(node.textContent);
}).observe(document, {subtree: true, childList: true});
</script>)");
    QVERIFY(!path.isEmpty());
    QuestionView view(path);
    view.resize(400, 300);
    view.show();
    QVERIFY(firstLoadSucceeds(view));
    const auto pageText = [&view] {
        return evaluate(view.page(), u"document.body.innerText"_s).toString();
    };
    const QString whereShown = u"Array.from(document.querySelectorAll('section.solution'))"
                               ".map(s => s.parentElement.id + '>' + s.id).join(' ')"_s;
    QVERIFY(!pageText().contains(u"解説"_s));
    QVERIFY(!evaluate(view.page(), u"window.seen.join('|')"_s).toString().contains(u"解説"_s));

    // One for each problem, one for a problem the paper does not have and
    // one that is not a solution.
    view.showSolutions(uR"(<section class="solution" id="s1"><h3>第1問 解答・解説</h3><p>解説1</p></section>
<section class="solution" id="s2"><h3>第2問 解答・解説</h3><p>解説2</p></section>
<section class="solution" id="s7"><p>解説7</p></section>
<div class="solution" id="s1x"><p>解説x</p></div>)"_s);
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view.page(), whereShown).toString(), u"p1>s1 p2>s2"_s, LoadTimeout);
    const QString shown = pageText();
    QVERIFY(shown.indexOf(u"問1"_s) < shown.indexOf(u"解説1"_s));
    QVERIFY(shown.indexOf(u"解説1"_s) < shown.indexOf(u"問2"_s));
    QVERIFY(shown.contains(u"解説2"_s));
    QVERIFY(!shown.contains(u"解説7"_s) && !shown.contains(u"解説x"_s));
    // The page's own script sees them only now.
    QVERIFY(evaluate(view.page(), u"window.seen.join('|')"_s).toString().contains(u"解説1"_s));

    // A paper loaded again while they are shown has them again.
    QSignalSpy loads(&view, &QWebEngineView::loadFinished);
    QCOMPARE(::kill(pid_t(view.page()->renderProcessPid()), SIGKILL), 0);
    QVERIFY(waitUntil(loads, [&] { return !loads.isEmpty() && loads.last().first().toBool(); }));
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view.page(), whereShown).toString(), u"p1>s1 p2>s2"_s, LoadTimeout);

    // Taken out: the paper is as it was.
    view.showSolutions(QString());
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view.page(), whereShown).toString(), QString(), LoadTimeout);
    QVERIFY(!pageText().contains(u"解説"_s));
    QVERIFY(pageText().contains(u"問2"_s));
}

void TestQuestionView::arrayBuffersMeetTheLimit()
{
    // Array buffers lie outside the script heap's own limit: only the
    // renderer's memory limit stops them. The page stops itself at 3 GB,
    // past the limit, where an unlimited renderer would get to.
    const QString path = writePaper(R"(<p id="q1">1</p>)");
    QVERIFY(!path.isEmpty());
    QuestionView view(path);
    view.resize(400, 300);
    view.show();
    QVERIFY(firstLoadSucceeds(view));
    QCOMPARE(dataLimit(view.page()->renderProcessPid()), RendererMemory::Limit);
    view.page()->runJavaScript(u"window.held = []; window.outcome = ''; (function grow() {"
                               " try { for (var i = 0; i < 4; ++i) {"
                               "   var b = new ArrayBuffer(1 << 25); new Uint8Array(b).fill(1); held.push(b); }"
                               " } catch (e) { outcome = 'refused at ' + held.length * 32 + ' MB'; held = []; return; }"
                               " if (held.length * 32 >= 3072) { outcome = 'reached 3 GB'; held = []; return; }"
                               " setTimeout(grow, 0); })()"_s);
    QString outcome;
    QTRY_VERIFY_WITH_TIMEOUT(
            !(outcome = evaluate(view.page(), u"window.outcome"_s).toString()).isEmpty() || view.page()->renderProcessPid() <= 0,
            60000);
    qInfo("array buffers: %s", qPrintable(outcome.isEmpty() ? u"the renderer ended"_s : outcome));
    QVERIFY2(!outcome.startsWith(u"reached"_s), qPrintable(outcome));
}

void TestQuestionView::followsInPageAnchors()
{
    const QString path = writePaper(R"(<a id="jump" href="#q2">2</a>
        <div style="height: 5000px"></div><p id="q2">2</p>)");
    QVERIFY(!path.isEmpty());
    QuestionView view(path);
    view.resize(400, 300);
    QVERIFY(firstLoadSucceeds(view));

    QSignalSpy urls(&view, &QWebEngineView::urlChanged);
    evaluate(view.page(), u"document.getElementById('jump').click()"_s);
    QVERIFY(waitUntil(urls, [&] { return view.url().hasFragment(); }));
    QCOMPARE(view.url().fragment(), u"q2"_s);
    QCOMPARE(view.url().adjusted(QUrl::RemoveFragment), PaperScheme::paperUrl(path));
    QCOMPARE(view.title(), u"数学"_s);
}

void TestQuestionView::opensNoWindows_data()
{
    QTest::addColumn<QString>("script");

    QTest::newRow("window.open") << u"window.open('other.html'); document.title = 'asked'"_s;
    QTest::newRow("window.open of a web page")
        << u"window.open('http://127.0.0.1:9/'); document.title = 'asked'"_s;
    QTest::newRow("link to a new window")
        << u"document.getElementById('blank').click(); document.title = 'asked'"_s;
    QTest::newRow("form sent to a new window")
        << u"document.getElementById('form').submit(); document.title = 'asked'"_s;
}

void TestQuestionView::opensNoWindows()
{
    QFETCH(QString, script);

    const QString path = writePaper(R"(<a id="blank" href="other.html" target="_blank">other</a>
        <form id="form" action="other.html" target="_blank"><input name="x" value="1"></form>)");
    QVERIFY(!path.isEmpty());
    QuestionView view(path);
    QVERIFY(firstLoadSucceeds(view));

    QCOMPARE(evaluate(view.page(), u"window.open('other.html') === null"_s), QVariant(true));
    evaluate(view.page(), script);
    QVERIFY(titleBecomes(view, u"asked"_s));
    // A new window would have been asked for before the page answers again.
    QVERIFY(evaluate(view.page(), u"1"_s).isValid());
    QCOMPARE(view.url(), PaperScheme::paperUrl(path));
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList{&view});
    QVERIFY(!anyPopupShown());
}

void TestQuestionView::dialogsHoldNothingUp_data()
{
    QTest::addColumn<QString>("script"); // run as the paper loads
    QTest::addColumn<QString>("title");  // what the page makes of the answers
    QTest::addColumn<int>("more");       // dialogs only counted, after the first

    QTest::newRow("alert in a loop") << u"for (var i = 0; i < 500; ++i) alert('stop ' + i); document.title = 'went on';"_s
                                     << u"went on"_s << 499;
    QTest::newRow("confirm answers as cancelled")
            << u"document.title = confirm('sure?') ? 'confirmed' : 'cancelled';"_s << u"cancelled"_s << 0;
    QTest::newRow("prompt answers as cancelled")
            << u"document.title = prompt('name?', 'x') === null ? 'cancelled' : 'typed';"_s << u"cancelled"_s << 0;
}

void TestQuestionView::dialogsHoldNothingUp()
{
    QFETCH(QString, script);
    QFETCH(QString, title);
    QFETCH(int, more);

    const QString path = writePaper(u"<p>1</p><script>%1</script>"_s.arg(script).toUtf8());
    QVERIFY(!path.isEmpty());
    ModalWatch modal;
    // Noted once, however many dialogs the page asks for; the rest are
    // counted in one line when the view goes.
    QTest::ignoreMessage(QtWarningMsg, "Scriptlet1: the question paper asked to show a dialog; none is shown, "
                                       "and the exam goes on");
    if (more > 0)
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(u"Scriptlet1: %1 more like that left out (dialogs)"_s.arg(more)));
    QTest::failOnWarning(QRegularExpression(u"Scriptlet1"_s));
    QuestionView view(path);
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(titleBecomes(view, title));
    QCOMPARE(modal.seen, QStringList());
}

void TestQuestionView::fileInputOpensNoDialog()
{
    // A file dialog would show the student the whole file system and hand
    // the page whatever was chosen.
    const QString path = writePaper(R"(<input type="file" id="f"
        style="position: absolute; left: 0; top: 0; width: 300px; height: 80px"
        onclick="document.title = 'clicked'" onchange="document.title = 'chosen'">)");
    QVERIFY(!path.isEmpty());
    ModalWatch modal;
    QuestionView view(path);
    QVERIFY(firstLoadSucceeds(view));
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.focusProxy());

    QTest::mouseClick(view.focusProxy(), Qt::LeftButton, {}, QPoint(40, 40));
    QVERIFY(titleBecomes(view, u"clicked"_s));
    // The chooser is asked for right after the click's own handlers, before
    // the page answers the next script.
    QCOMPARE(evaluate(view.page(), u"document.getElementById('f').files.length"_s), QVariant(0));
    QCOMPARE(modal.seen, QStringList());
    QCOMPARE(view.title(), u"clicked"_s);
}

void TestQuestionView::pickersOpenNoDialog_data()
{
    QTest::addColumn<QString>("input"); // an element the click lands on
    QTest::addColumn<bool>("dialog");   // whether the engine makes a Qt dialog, not a popup

    // The engine's colour chooser is a Qt dialog, modal over the exam
    // window, with a picker that reads any pixel on the screen.
    QTest::newRow("colour") << u"<input type=\"color\" id=\"c\" value=\"#102030\""_s << true;
    // The others are drawn by the engine itself, in a popup window.
    for (const char *kind : {"date", "datetime-local", "time", "month", "week"})
        QTest::addRow("%s", kind) << u"<input type=\"%1\" id=\"c\""_s.arg(QLatin1String(kind)) << false;
    QTest::newRow("list of choices") << u"<select id=\"c\""_s << false;
}

void TestQuestionView::pickersOpenNoDialog()
{
    QFETCH(QString, input);
    QFETCH(bool, dialog);

    const QString path = writePaper((input + uR"( style="position: absolute; left: 0; top: 0; width: 300px; height: 80px"
        onmousedown="document.title = 'clicked'" onchange="document.title = 'chosen'">)"_s
                                    + (input.startsWith(u"<select"_s) ? u"<option>1</option><option>2</option></select>"_s : QString()))
                                       .toUtf8());
    QVERIFY(!path.isEmpty());
    // Every dialog Qt shows, and whether it went on the screen.
    struct ShowWatch : QObject
    {
        QStringList shown;
        QStringList onScreen;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *dialog = qobject_cast<QDialog *>(watched);
            if (dialog && event->type() == QEvent::Show) {
                shown << QString::fromLatin1(dialog->metaObject()->className());
                if (!dialog->testAttribute(Qt::WA_DontShowOnScreen))
                    onScreen << shown.last();
            }
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    MessageLog log;
    QuestionView view(path);
    QVERIFY(firstLoadSucceeds(view));
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QString value = evaluate(view.page(), u"document.getElementById('c').value"_s).toString();

    QStringList windows;
    for (int click = 0; click < 3; ++click) {
        // Near the right end, where a date's calendar button is.
        QTest::mouseClick(view.focusProxy(), Qt::LeftButton, {}, QPoint(285, 40));
        QVERIFY(titleBecomes(view, u"clicked"_s));
        if (dialog)
            QTRY_COMPARE(watch.shown.size(), click + 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The engine's own popup, were it let through, is shown by now.
        QVERIFY(evaluate(view.page(), u"1"_s).isValid());
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible() && window != view.windowHandle())
                windows << QString::fromLatin1(window->metaObject()->className()) + u' ' + window->objectName();
        }
        QTest::keyClick(view.focusProxy(), Qt::Key_Escape);
        evaluate(view.page(), u"document.title = 'waiting'"_s);
    }
    qApp->removeEventFilter(&watch);
    QCOMPARE(watch.onScreen, QStringList());
    QCOMPARE(windows, QStringList());
    QCOMPARE(evaluate(view.page(), u"document.getElementById('c').value"_s).toString(), value);
    QCOMPARE(log.linesMentioning(u"the question paper opened a picker; it is not shown"_s).size(), 1);
}

void TestQuestionView::savesNoDownload_data()
{
    QTest::addColumn<QString>("link"); // the href of a link with a download attribute
    QTest::addColumn<bool>("asked");   // whether the engine asks the program at all

    QTest::newRow("file beside the paper") << u"inside.txt"_s << true;
    QTest::newRow("figure of the paper") << u"figure1.gif"_s << true;
    QTest::newRow("data made by the page") << u"data:text/plain,made%20here"_s << true;
    QTest::newRow("file outside the folder") << u"file://%1/outside.txt"_s << false;
}

void TestQuestionView::savesNoDownload()
{
    QFETCH(QString, link);
    QFETCH(bool, asked);

    const QString href = link.contains(u"%1") ? link.arg(m_dir->path()) : link;
    const QString path = writePaper(u"<a id=\"save\" href=\"%1\" download=\"saved.txt\">save</a>"_s.arg(href).toUtf8());
    QVERIFY(!path.isEmpty());
    QuestionView view(path);
    QVERIFY(firstLoadSucceeds(view));
    QWebEngineProfile *profile = view.page()->profile();
    const QString saveFolder = m_dir->filePath(u"downloads"_s);
    QVERIFY(QDir().mkpath(saveFolder));
    profile->setDownloadPath(saveFolder);

    // Connected after the view's own handling, so this sees its verdict.
    QList<QWebEngineDownloadRequest::DownloadState> states;
    connect(profile, &QWebEngineProfile::downloadRequested, this,
            [&states](QWebEngineDownloadRequest *download) { states << download->state(); });
    QSignalSpy requests(profile, &QWebEngineProfile::downloadRequested);
    evaluate(view.page(), u"document.getElementById('save').click()"_s);
    if (asked) {
        QVERIFY(waitUntil(requests, [&] { return !requests.isEmpty(); }));
    } else {
        // Refused before it reaches the program; a request that did come
        // would come as fast as the other rows' do.
        QVERIFY(!requests.wait(2000));
    }

    QCOMPARE(states.size(), requests.size());
    for (QWebEngineDownloadRequest::DownloadState state : std::as_const(states))
        QCOMPARE(state, QWebEngineDownloadRequest::DownloadCancelled);
    QCOMPARE(QDir(saveFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    QCOMPARE(view.url(), PaperScheme::paperUrl(path));
}

void TestQuestionView::showsNoContextMenu()
{
    const QString path = writePaper(R"(<p style="height: 300px">1</p>
        <script>document.addEventListener('contextmenu', function () { document.title = 'asked'; });</script>)");
    QVERIFY(!path.isEmpty());
    QuestionView view(path);
    QVERIFY(firstLoadSucceeds(view));
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.focusProxy());

    QTest::mouseClick(view.focusProxy(), Qt::RightButton, {}, QPoint(50, 50));
    // The page has seen the click; the menu, were there one, is asked for
    // right after, before the page answers the next script.
    QVERIFY(titleBecomes(view, u"asked"_s));
    QVERIFY(evaluate(view.page(), u"1"_s).isValid());
    QVERIFY(!anyPopupShown());
}

namespace {

// How the page tries to read a URL; each calls report() with "read <what it
// got>" or "refused".
const QByteArray ProbeScript = R"(<script>
function report(outcome) { document.title = outcome; }
function text(t) { t = (t || '').trim(); report(t ? 'read ' + t : 'refused'); }
var probes = {
    fetch: function (url) {
        fetch(url).then(function (r) { return r.ok ? r.text() : ''; }).then(text, function () { report('refused'); });
    },
    XMLHttpRequest: function (url) {
        var r = new XMLHttpRequest();
        r.onload = function () { text(r.responseText); };
        r.onerror = function () { report('refused'); };
        r.open('GET', url);
        r.send();
    },
    image: function (url) {
        var i = new Image();
        i.onload = function () { report('read ' + i.naturalWidth + 'x' + i.naturalHeight); };
        i.onerror = function () { report('refused'); };
        i.src = url;
    },
};
</script>)";

} // namespace

void TestQuestionView::readsNothingOutsideItsFolder_data()
{
    // target: a URL as the page writes it, %1 the folder that holds the
    // paper's folder; expected: what the page reports.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");

    // The paper's own files, read the ways the engine allows for its scheme
    // (its fetch() takes only web schemes): so a refusal below is the
    // folder's doing, not a reader that never works.
    QTest::newRow("XMLHttpRequest: file beside the paper")
        << u"XMLHttpRequest"_s << u"inside.txt"_s << u"read inside"_s;
    QTest::newRow("XMLHttpRequest: file in a folder below")
        << u"XMLHttpRequest"_s << u"sub/below.txt"_s << u"read below"_s;
    QTest::newRow("image: figure beside the paper") << u"image"_s << u"figure1.gif"_s << u"read 1x1"_s;

    struct Way
    {
        const char *name;
        QString text; // a URL for fetch() and XMLHttpRequest
        QString gif;  // a URL for an image
    };
    const Way waysOut[] = {
        {"file URL of a file outside", u"file://%1/outside.txt"_s, u"file://%1/outside.gif"_s},
        {"file URL of a file beside it", u"file://%1/paper/inside.txt"_s, u"file://%1/paper/figure1.gif"_s},
        {"up with ..", u"../outside.txt"_s, u"../outside.gif"_s},
        {"up with .. from a folder below", u"sub/../../outside.txt"_s, u"sub/../../outside.gif"_s},
        {"up with encoded dots", u"%2e%2e/outside.txt"_s, u"%2e%2e/outside.gif"_s},
        {"up with an encoded slash", u"..%2Foutside.txt"_s, u"..%2Foutside.gif"_s},
        {"up with encoded slashes from below", u"sub%2F..%2F..%2Foutside.txt"_s, u"sub%2F..%2F..%2Foutside.gif"_s},
        {"up with an encoded backslash", u"..%5Coutside.txt"_s, u"..%5Coutside.gif"_s},
        {"absolute path, encoded", u"%2F%1%2Foutside.txt"_s, u"%2F%1%2Foutside.gif"_s},
        {"link to a file outside", u"link.txt"_s, QString()},
        {"link to the folder above", u"up/outside.txt"_s, u"up/outside.gif"_s},
        {"another host of the paper's scheme", u"mavo://elsewhere/outside.txt"_s, u"mavo://elsewhere/outside.gif"_s},
        {"the program's own resources", u"qrc:///qtwebchannel/qwebchannel.js"_s, u"qrc:///maru.ico"_s},
        // Shown in the page only once the answers are marked.
        {"the worked solutions built into the program", u"qrc:///solutions.html"_s, QString()},
    };
    for (const Way &way : waysOut) {
        for (const QString &kind : {u"fetch"_s, u"XMLHttpRequest"_s})
            QTest::addRow("%s: %s", qPrintable(kind), way.name) << kind << way.text << u"refused"_s;
        if (!way.gif.isEmpty())
            QTest::addRow("image: %s", way.name) << u"image"_s << way.gif << u"refused"_s;
    }
}

void TestQuestionView::readsNothingOutsideItsFolder()
{
    QFETCH(QString, kind);
    QFETCH(QString, target);
    QFETCH(QString, expected);

    const QString path = writePaper(ProbeScript);
    QVERIFY(!path.isEmpty());
    QuestionView view(path);
    QVERIFY(firstLoadSucceeds(view));

    const QString url = target.contains(u"%1") ? target.arg(m_dir->path()) : target;
    // A resource asked for is one the program has.
    if (url.startsWith(u"qrc:///"_s))
        QVERIFY(QFile::exists(u":/"_s + url.mid(7)));
    QSignalSpy titles(&view, &QWebEngineView::titleChanged);
    evaluate(view.page(), u"probes['%1']('%2')"_s.arg(kind, url));
    QVERIFY(waitUntil(titles, [&] { return view.title() != u"数学"_s; }));
    QCOMPARE(view.title(), expected);
    QCOMPARE(view.url(), PaperScheme::paperUrl(path));
}

void TestQuestionView::readsNothingOutsideWhileALinkIsSwapped()
{
    // swap.txt is a link that another program keeps turning from a file
    // beside the paper to one outside it and back, while the page reads it.
    const QString path = writePaper(R"(<script>
        function readAll(times) {
            var outside = 0, inside = 0, left = times;
            function next() {
                if (left-- === 0) { document.title = inside + ' ' + outside; return; }
                var r = new XMLHttpRequest();
                r.onload = function () { if (r.responseText === 'outside') ++outside; else if (r.responseText === 'inside') ++inside; next(); };
                r.onerror = next;
                r.open('GET', 'swap.txt?' + left);
                r.send();
            }
            next();
        }
        </script>)");
    QVERIFY(!path.isEmpty());
    const QDir folder = QFileInfo(path).dir();
    const QString link = folder.filePath(u"swap.txt"_s);
    const QString next = folder.filePath(u"swap.next"_s);
    QVERIFY(QFile::link(u"inside.txt"_s, link));

    std::atomic<bool> stop = false;
    std::atomic<int> swaps = 0;
    std::thread swapper([&] {
        const QByteArray targets[] = {"inside.txt", "../outside.txt"};
        for (int i = 0; !stop; ++i) {
            // Replaced in one step, as rename() does, so the name always exists.
            ::unlink(QFile::encodeName(next).constData());
            if (::symlink(targets[i % 2].constData(), QFile::encodeName(next).constData()) == 0
                && ::rename(QFile::encodeName(next).constData(), QFile::encodeName(link).constData()) == 0)
                ++swaps;
        }
    });
    MessageLog log;
    QuestionView view(path);
    QVERIFY(firstLoadSucceeds(view));
    QSignalSpy titles(&view, &QWebEngineView::titleChanged);
    evaluate(view.page(), u"readAll(1000)"_s);
    const bool done = waitUntil(titles, [&] { return view.title() != u"数学"_s; });
    stop = true;
    swapper.join();
    QVERIFY(done);

    const QStringList counts = view.title().split(u' ');
    QCOMPARE(counts.size(), 2);
    QVERIFY2(swaps > 100, "the link was hardly swapped");
    QVERIFY2(counts.at(0).toInt() > 0, "nothing was read at all");
    QCOMPARE(counts.at(1), u"0"_s);
}

void TestQuestionView::floodIsWrittenEscapedAndCounted()
{
    // Thousands of missing figures under distinct names and console lines,
    // with escape sequences, newlines and NULs that would forge or hide lines.
    const QString path = writePaper(R"(<script>
        for (var i = 0; i < 2000; ++i) {
            var img = new Image();
            img.src = 'missing' + i + ['%1B%5B31m', '%0A', '%0D', '%00'][i % 4] + '.gif';
            console.error('line ' + i + '\x1b[2J\nforged: line\0 hidden');
        }
        setTimeout(function () { document.title = 'done'; }, 1500);
        </script>)");
    QVERIFY(!path.isEmpty());
    MessageLog log;
    {
        QuestionView view(path);
        QVERIFY(firstLoadSucceeds(view));
        QVERIFY(titleBecomes(view, u"done"_s));
    }

    const QStringList lines = log.linesMentioning(u"Scriptlet1: "_s);
    for (const QString &line : lines) {
        const bool control = std::any_of(line.cbegin(), line.cend(), [](QChar c) {
            return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0);
        });
        QVERIFY2(!control, qPrintable(printable(line)));
    }
    const QStringList missing = log.linesMentioning(u"which is missing"_s);
    QCOMPARE(missing.size(), 1);
    // Whichever came first, its name's control character is written escaped.
    QVERIFY2(missing.first().contains(QRegularExpression(uR"(/missing\d+\\x(1b\[31m|0a|0d|00)\.gif, )"_s)),
             qPrintable(missing.first()));
    const QStringList console = log.linesMentioning(u"the question paper's console, "_s);
    QCOMPARE(console.size(), 20);
    QVERIFY2(console.first().endsWith(u"line 0\\x1b[2J\\x0aforged: line\\x00 hidden"_s), qPrintable(console.first()));
    // What was left out is counted, once for each kind, when the view goes.
    // (The engine itself drops some of the names with a line break.)
    const QStringList leftOut = log.linesMentioning(u"more like that left out (missing files)"_s);
    QCOMPARE(leftOut.size(), 1);
    QVERIFY2(leftOut.first().section(u' ', 1, 1).toInt() >= 1000, qPrintable(leftOut.first()));
    QCOMPARE(log.linesMentioning(u"Scriptlet1: 1980 more like that left out (lines of the question paper's console)"_s)
                 .size(),
             1);
}

void TestQuestionView::fetchesNothingFromTheNetwork_data()
{
    // Markup that calls failed() once its request is refused; %1 is the
    // server's host:port.
    QTest::addColumn<QString>("request");

    QTest::newRow("image") << QString::fromUtf8(R"html(<img src="http://%1/figure.gif" onerror="failed()">)html");
    QTest::newRow("script") << QString::fromUtf8(R"html(<script src="http://%1/code.js" onerror="failed()"></script>)html");
    QTest::newRow("stylesheet")
        << QString::fromUtf8(R"html(<link rel="stylesheet" href="http://%1/look.css" onerror="failed()">)html");
    QTest::newRow("fetch") << QString::fromUtf8(R"html(<script>fetch("http://%1/data").catch(failed);</script>)html");
    QTest::newRow("XMLHttpRequest") << QString::fromUtf8(R"html(<script>
        var r = new XMLHttpRequest(); r.onerror = failed; r.open("GET", "http://%1/data"); r.send();
        </script>)html");
    QTest::newRow("WebSocket") << QString::fromUtf8(R"html(<script>new WebSocket("ws://%1/").onclose = failed;</script>)html");
    QTest::newRow("EventSource") << QString::fromUtf8(R"html(<script>new EventSource("http://%1/events").onerror = failed;</script>)html");
}

void TestQuestionView::fetchesNothingFromTheNetwork()
{
    QFETCH(QString, request);

    // A server that accepts and never answers: a request that got through
    // would hang here instead of failing.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QSignalSpy connections(&server, &QTcpServer::newConnection);
    const QString host = u"127.0.0.1:"_s + QString::number(server.serverPort());

    const QString body = u"<script>function failed() { document.title = 'refused'; }</script>"_s
        + request.arg(host);
    const QString path = writePaper(body.toUtf8());
    QVERIFY(!path.isEmpty());
    QuestionView view(path);

    QVERIFY(titleBecomes(view, u"refused"_s));
    QCOMPARE(connections.count(), 0);
    QVERIFY(!server.hasPendingConnections());
}

void TestQuestionView::peerConnectionReachesNoServer()
{
    // A STUN server (UDP) and a TURN server reachable over UDP and TCP, all
    // on this machine: a peer connection gathering its candidates would send
    // them a binding or allocate request at once.
    QUdpSocket udp;
    QVERIFY(udp.bind(QHostAddress::LocalHost, 0));
    QSignalSpy datagrams(&udp, &QUdpSocket::readyRead);
    QTcpServer tcp;
    QVERIFY(tcp.listen(QHostAddress::LocalHost));
    QSignalSpy connections(&tcp, &QTcpServer::newConnection);

    // The page reports when gathering is over, fails, or after a bound.
    const QString script = uR"html(<script>
        function over(how) { if (document.title === '数学') document.title = how; }
        setTimeout(function () { over('timed out'); }, 10000);
        try {
            var pc = new RTCPeerConnection({ iceServers: [
                { urls: 'stun:127.0.0.1:%1' },
                { urls: ['turn:127.0.0.1:%1?transport=udp', 'turn:127.0.0.1:%2?transport=tcp'],
                  username: 'student', credential: 'secret' } ] });
            pc.onicegatheringstatechange = function () {
                if (pc.iceGatheringState === 'complete') over('gathered');
            };
            pc.createDataChannel('answers');
            pc.createOffer().then(function (offer) { return pc.setLocalDescription(offer); })
                .catch(function () { over('refused'); });
        } catch (e) {
            over('refused');
        }
        </script>)html"_s.arg(udp.localPort()).arg(tcp.serverPort());
    const QString path = writePaper(script.toUtf8());
    QVERIFY(!path.isEmpty());
    QuestionView view(path);
    QVERIFY(firstLoadSucceeds(view));

    QSignalSpy titles(&view, &QWebEngineView::titleChanged);
    QVERIFY(waitUntil(titles, [&] { return view.title() != u"数学"_s; }));
    // Whatever arrived is queued by now; let the sockets see it.
    QCoreApplication::processEvents();
    QVERIFY2(datagrams.isEmpty() && !udp.hasPendingDatagrams(),
             qPrintable(u"a datagram reached the STUN/TURN port (page: %1)"_s.arg(view.title())));
    QVERIFY2(connections.isEmpty() && !tcp.hasPendingConnections(),
             qPrintable(u"a connection reached the TURN port (page: %1)"_s.arg(view.title())));
    // The peer connection did run: refused, it would have tried nothing.
    QCOMPARE(view.title(), u"gathered"_s);
}

void TestQuestionView::proxyPortCannotBeTaken()
{
    // Every connection the engine makes goes to the proxy it was given; no
    // program can listen there and carry a page's traffic (TURN over TCP
    // included) on to a host the page picks.
    const QStringList arguments = QCoreApplication::arguments();
    const auto proxy = std::find_if(arguments.cbegin(), arguments.cend(),
                                    [](const QString &a) { return a.startsWith(u"--proxy-server=127.0.0.1:"_s); });
    QVERIFY(proxy != arguments.cend());
    const quint16 port = proxy->section(u':', 1).toUShort();
    QVERIFY(port > 0);

    QTcpServer listener;
    QVERIFY(!listener.listen(QHostAddress::LocalHost, port));
    QCOMPARE(listener.serverError(), QAbstractSocket::AddressInUseError);
    QTcpSocket connection;
    connection.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(!connection.waitForConnected(5000));
    QCOMPARE(connection.error(), QAbstractSocket::ConnectionRefusedError);
}

void TestQuestionView::leavesNothingBehind()
{
    const QStringList storage = {
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/QtWebEngine"_s,
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/QtWebEngine"_s,
    };
    for (const QString &dir : storage)
        QVERIFY(QDir(dir).removeRecursively());
    // WebEngine says so when a page outlives its profile.
    QTest::failOnWarning(QRegularExpression(u"profile.*still not deleted"_s));

    const QString path = writePaper(R"(<img src="figure1.gif">
        <script>localStorage.setItem('k', 'v'); document.cookie = 'k=v';</script>)");
    QVERIFY(!path.isEmpty());
    {
        auto view = std::make_unique<QuestionView>(path);
        QVERIFY(firstLoadSucceeds(*view));
        QVERIFY(view->page()->profile()->isOffTheRecord());
        QCOMPARE(evaluate(view->page(), u"localStorage.getItem('k')"_s), QVariant(u"v"_s));
    }

    for (const QString &dir : storage)
        QVERIFY2(!QDir(dir).exists(), qPrintable(dir));
}

namespace {

// The resident memory of process pid, in kB; -1 where it cannot be read.
qint64 residentKb(qint64 pid)
{
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

} // namespace

void TestQuestionView::keepsNoStoreInTheProgram_data()
{
    // What the page does; it sets its title to "refused ..." when it is
    // stopped, "made ..." when it got all it asked for.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("paper"); // empty: a paragraph

    // 4 GB of blobs, 100 MB at a time, all kept.
    QTest::newRow("blobs") << uR"(window.kept = []; var made = 0; (function more() {
        try { var a = new Uint8Array(100 << 20); a.fill(made % 250); kept.push(new Blob([a, 'x'])); ++made; }
        catch (e) { document.title = 'refused at ' + made * 100 + ' MB: ' + e.name; return; }
        if (made >= 40) { document.title = 'made ' + made * 100 + ' MB'; return; }
        setTimeout(more, 0); })();)"_s << QByteArray();
    QTest::newRow("blobs by the engine's own constructor")
        << uR"(var kept = []; var NativeBlob = Blob.prototype.constructor; var made = 0;
        try { for (; made < 40; ++made) kept.push(new NativeBlob([new Uint8Array(100 << 20)]));
              document.title = 'made ' + made * 100 + ' MB'; }
        catch (e) { document.title = 'refused at ' + made * 100 + ' MB: ' + e.name; })"_s << QByteArray();
    QTest::newRow("blobs of another frame")
        << uR"(var f = document.createElement('iframe'); document.body.appendChild(f);
        var kept = []; var made = 0;
        try { for (; made < 40; ++made) kept.push(new f.contentWindow.Blob([new Uint8Array(100 << 20)]));
              document.title = 'made ' + made * 100 + ' MB'; }
        catch (e) { document.title = 'refused at ' + made * 100 + ' MB: ' + e.name; })"_s << QByteArray();
    QTest::newRow("blobs of a frame inside markup")
        << uR"(document.body.insertAdjacentHTML('beforeend', '<div><iframe></iframe></div>');
        var kept = []; var made = 0;
        try { for (; made < 40; ++made) kept.push(new frames[0].Blob([new Uint8Array(100 << 20)]));
              document.title = 'made ' + made * 100 + ' MB'; }
        catch (e) { document.title = 'refused at ' + made * 100 + ' MB: ' + e.name; })"_s << QByteArray();
    QTest::newRow("blobs of a frame in the paper")
        << uR"(var kept = []; var made = 0;
        try { for (; made < 40; ++made) kept.push(new frames[0].Blob([new Uint8Array(100 << 20)]));
              document.title = 'made ' + made * 100 + ' MB'; }
        catch (e) { document.title = 'refused at ' + made * 100 + ' MB: ' + e.name; })"_s
        << QByteArray("<p>1</p><iframe></iframe><iframe srcdoc='<p>2</p>'></iframe>");
    QTest::newRow("blobs of a frame the page writes")
        << uR"(var kept = []; var made = 0;
        try { document.write('<iframe></iframe>');
              for (; made < 40; ++made) kept.push(new frames[frames.length - 1].Blob([new Uint8Array(100 << 20)]));
              document.title = 'made ' + made * 100 + ' MB'; }
        catch (e) { document.title = 'refused at ' + made * 100 + ' MB: ' + e.name; })"_s << QByteArray();
    QTest::newRow("blobs of a frame before the next script")
        << QString()
        << QByteArray(R"(<iframe></iframe><script>var kept = []; var made = 0;
        try { for (; made < 40; ++made) kept.push(new frames[0].Blob([new Uint8Array(100 << 20)]));
              document.title = 'made ' + made * 100 + ' MB'; }
        catch (e) { document.title = 'refused at ' + made * 100 + ' MB: ' + e.name; }</script>)");
    QTest::newRow("blobs of a fetched file")
        << uR"(var kept = []; var made = 0; (function more() {
        fetch('inside.txt').then(function (r) { return r.blob(); }).then(function (b) {
            kept.push(b); if (++made >= 1000) document.title = 'made ' + made; else more(); },
            function (e) { document.title = 'refused at ' + made + ': ' + e.name; }); })();)"_s << QByteArray();
    QTest::newRow("IndexedDB") << uR"(try { var open = indexedDB.open('d', 1); document.title = 'made a database'; }
        catch (e) { document.title = 'refused: ' + e.name; })"_s << QByteArray();
    QTest::newRow("IndexedDB of another frame")
        << uR"(var f = document.createElement('iframe'); document.body.appendChild(f);
        try { f.contentWindow.indexedDB.open('d', 1); document.title = 'made a database'; }
        catch (e) { document.title = 'refused: ' + e.name; })"_s << QByteArray();
    QTest::newRow("cache storage") << uR"(try { caches.open('c').then(function () { document.title = 'made a cache'; }); }
        catch (e) { document.title = 'refused: ' + e.name; })"_s << QByteArray();
    QTest::newRow("a worker") << uR"(try { new Worker('inside.txt'); document.title = 'made a worker'; }
        catch (e) { document.title = 'refused: ' + e.name; })"_s << QByteArray();
}

void TestQuestionView::keepsNoStoreInTheProgram()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, paper);

    const QString path = writePaper(paper.isEmpty() ? QByteArray("<p>1</p>") : paper);
    QVERIFY(!path.isEmpty());
    QuestionView view(path);
    QVERIFY(firstLoadSucceeds(view));
    const qint64 program = QCoreApplication::applicationPid();
    const qint64 before = residentKb(program);
    if (!script.isEmpty())
        view.page()->runJavaScript(script);
    qint64 most = before;
    QSignalSpy titles(&view, &QWebEngineView::titleChanged);
    QVERIFY(waitUntil(titles, [&] {
        most = std::max(most, residentKb(program));
        return view.title().startsWith(u"refused"_s) || view.title().startsWith(u"made"_s);
    }));
    most = std::max(most, residentKb(program));
    qInfo("%s; the program grew by %lld MB", qPrintable(view.title()), (most - before) / 1024);
    QVERIFY2(view.title().startsWith(u"refused"_s), qPrintable(view.title()));
    QVERIFY2(most - before < 200 * 1024, qPrintable(u"the program grew by %1 MB"_s.arg((most - before) / 1024)));
}

void TestQuestionView::writesNothingToTheClipboard_data()
{
    QTest::addColumn<QString>("onClick"); // the page's handler of the student's click

    QTest::newRow("copy of a selection") << uR"(var r = document.createRange();
        r.selectNodeContents(document.getElementById('forged')); getSelection().removeAllRanges(); getSelection().addRange(r);
        document.title = document.execCommand('copy') ? 'copied' : 'refused';)"_s;
    QTest::newRow("copy of the page's own text") << uR"(document.addEventListener('copy', function (e) {
        e.clipboardData.setData('text/plain', 'forged'); e.preventDefault(); });
        document.title = document.execCommand('copy') ? 'copied' : 'refused';)"_s;
    QTest::newRow("clipboard API") << uR"(try { navigator.clipboard.writeText('forged').then(
        function () { document.title = 'copied'; }, function () { document.title = 'refused'; }); }
        catch (e) { document.title = 'refused'; })"_s;
}

void TestQuestionView::writesNothingToTheClipboard()
{
    QFETCH(QString, onClick);

    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(u"the student's own"_s);
    const QString path = writePaper(u"<p id=\"forged\">forged</p><p id=\"paper\">paper</p>"
                                    "<button id=\"b\" style=\"position: absolute; left: 0; top: 100px; width: 200px; height: 60px\""
                                    " onclick=\"%1\">b</button>"_s.arg(onClick.toHtmlEscaped()).toUtf8());
    QVERIFY(!path.isEmpty());
    QuestionView view(path);
    QVERIFY(showRinging(view));
    QStringList written;
    QObject listening;
    connect(clipboard, &QClipboard::dataChanged, &listening, [&] { written << clipboard->text(); });
    QTest::mouseClick(view.focusProxy(), Qt::LeftButton, {}, OnSoundButton);
    QSignalSpy titles(&view, &QWebEngineView::titleChanged);
    QVERIFY(waitUntil(titles, [&] { return view.title() != u"数学"_s; }));

    // The student then copies some of the paper, which the engine writes
    // after whatever the page's click did: only that reaches the clipboard.
    evaluate(view.page(), uR"(var r = document.createRange(); r.selectNodeContents(document.getElementById('paper'));
        getSelection().removeAllRanges(); getSelection().addRange(r);)"_s);
    QTest::keyClick(view.focusProxy(), Qt::Key_C, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(written.contains(u"paper"_s), LoadTimeout);
    QCOMPARE(written, QStringList{u"paper"_s});
}

int main(int argc, char *argv[])
{
    // Whatever WebEngine might write would land in ~/.qttest, where
    // leavesNothingBehind() looks for it.
    QStandardPaths::setTestModeEnabled(true);
    ViewTestApplication app(argc, argv);
    TestQuestionView test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_questionview.moc"
