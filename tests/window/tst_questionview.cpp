// Scriptlet1 on a real WebEngine page: the ".dat" paper is shown as HTML with
// its figures, its script reaches the exam window, and it stays the only thing
// the view shows, with nothing fetched from the network.

#include "questionview.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

// Every test builds a fresh QuestionView over a paper written into a new temporary directory. The
// helpers below wait on the view's own signals inside real event loops, so WebEngine's many small
// steps finish in milliseconds.
class TestQuestionView : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls this before it builds the QApplication, which is why attributes that must
    // precede the application object are set here.
    static void initMain();

private slots:
    // Runs before each test function and each data row, so every row gets an empty directory of
    // its own. Replacing m_dir deletes the previous directory along with its files.
    void init();

    void showsThePaper_data();
    void showsThePaper();
    void missingPaperLeavesBlankPage_data();
    void missingPaperLeavesBlankPage();

    void scriptRaisesCustomEvent_data();
    void scriptRaisesCustomEvent();

    void staysOnThePaper_data();
    void staysOnThePaper();
    void followsInPageAnchors();
    void opensNoWindows();
    void showsNoContextMenu();

    void fetchesNothingFromTheNetwork_data();
    void fetchesNothingFromTheNetwork();
    void leavesNothingBehind();

private:
    // Writes the paper as "00Mavo.dat", with a figure and a second page beside it. Returns the
    // paper's path, or an empty string if any write fails; each caller checks that with QVERIFY.
    QString writePaper(const QByteArray &body);

    // Held by the test object rather than by each test function, so the files outlive the view
    // that a test builds over them.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// Milliseconds each wait allows for a signal or a script's answer before giving up.
constexpr int LoadTimeout = 15000;

// A 1x1 GIF, the format the real paper's figures come in.
const QByteArray TinyGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

// The paper's script, as the real one does it, wrapped for the test's use.
const QByteArray ChannelScript = R"(
<script>
function withHost(use) {
    new QWebChannel(qt.webChannelTransport, function (ch) { use(ch.objects.host); });
}
</script>
)";

// QTRY_ and qWaitFor() nap 10 ms between batches of events, and WebEngine
// does its work in many small hops: a page load would take over a second.
// Waiting inside a real event loop on a signal takes a few milliseconds.
bool waitUntil(QSignalSpy &spy, const std::function<bool()> &done)
{
    // The loop is needed because a signal can arrive without meeting the condition, such as a
    // titleChanged to some other title. Each wake checks done() again.
    while (!done()) {
        // On a timeout it returns done() rather than false, so a condition met without a further
        // signal still counts as met.
        if (!spy.wait(LoadTimeout))
            return done();
    }
    return true;
}

// Runs script in the page and waits for its value; an invalid QVariant if it
// never comes back.
QVariant evaluate(QWebEnginePage *page, const QString &script)
{
    // Shared with the callback, so an answer that arrives after evaluate() has timed out and
    // returned still writes into live memory.
    struct Answer
    {
        std::optional<QVariant> value;
        // The optional separates "no answer yet" from an answer that is itself an invalid
        // QVariant.
        QEventLoop loop;
    };
    auto answer = std::make_shared<Answer>();
    page->runJavaScript(script, [answer](const QVariant &value) {
        answer->value = value;
        answer->loop.quit();
    });
    // The loop is the context object, so the timer dies with the Answer. The timeout only quits
    // the loop, which leaves value empty.
    QTimer::singleShot(LoadTimeout, &answer->loop, &QEventLoop::quit);
    // If the callback already ran, its quit() came before exec() and would not stop it, so the
    // loop is entered only while no value has arrived.
    if (!answer->value)
        answer->loop.exec();
    return answer->value.value_or(QVariant());
}

// The view starts loading in its constructor; call this right after it.
bool firstLoadSucceeds(QuestionView &view)
{
    // The spy exists before any event is processed, so it cannot miss the first loadFinished. The
    // function is true only if that first load reports success.
    QSignalSpy loads(&view, &QWebEngineView::loadFinished);
    return waitUntil(loads, [&] { return !loads.isEmpty(); }) && loads.first().first().toBool();
}

bool titleBecomes(QuestionView &view, const QString &title)
{
    // Also true at once if the title already matches, because waitUntil checks the condition
    // before it waits.
    QSignalSpy titles(&view, &QWebEngineView::titleChanged);
    return waitUntil(titles, [&] { return view.title() == title; });
}

// Visible top-level menus or dialogs are the test's evidence that a context menu, a picker or a
// popup was opened.
bool anyPopupShown()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    return std::any_of(widgets.cbegin(), widgets.cend(), [](QWidget *widget) {
        return widget->isVisible() && (qobject_cast<QMenu *>(widget) || qobject_cast<QDialog *>(widget));
    });
}

} // namespace

void TestQuestionView::initMain()
{
    // What the program's main() does too: WebEngine wants it before the
    // application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Whatever WebEngine might write would land in ~/.qttest, where
    // leavesNothingBehind() looks for it.
    QStandardPaths::setTestModeEnabled(true);
}

void TestQuestionView::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestQuestionView::writePaper(const QByteArray &body)
{
    // False on an open failure or on a short write.
    const auto write = [this](const QString &name, const QByteArray &contents) {
        QFile file(m_dir->filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
    };
    // The channel script sits in the head, so withHost exists before any body script calls it. The
    // charset meta is what makes the Japanese text and title decode correctly.
    const QByteArray paper = "<!DOCTYPE html>\n<html><head><meta charset=\"UTF-8\">"
                             "<title>数学</title>" + ChannelScript + "</head><body>\n"
        + body + "\n</body></html>\n";
    // other.html gives the navigation tests a real, loadable target, so a navigation that fails is
    // refused by the view and not by a missing file.
    if (!write(u"00Mavo.dat"_s, paper) || !write(u"figure1.gif"_s, TinyGif)
        || !write(u"other.html"_s, "<html><head><title>other</title></head></html>"))
        return QString();
    return m_dir->filePath(u"00Mavo.dat"_s);
}

// Each row is one JavaScript expression, run in the loaded paper, and the value it should return.
void TestQuestionView::showsThePaper_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("title from the head") << u"document.title"_s << QVariant(u"数学"_s);
    QTest::newRow("Japanese text read as UTF-8")
        << u"document.getElementById('q1').textContent"_s << QVariant(u"次の問いに答えよ。"_s);
    // The body holds two paragraphs. Markup shown as plain text would leave no p elements, so the
    // count would be 0.
    QTest::newRow("parsed as HTML, not shown as text")
        << u"document.querySelectorAll('body p').length"_s << QVariant(2);
    // The expression gives 1 only when the 1x1 figure has finished loading and decoding, and false
    // or 0 otherwise.
    QTest::newRow("figure beside it loads by relative name")
        << u"var f = document.getElementById('fig'); f.complete && f.naturalWidth"_s << QVariant(1);
    // Keeps only the protocol and the last path segment, "file:" + "/00Mavo.dat", so the temporary
    // directory's changing path drops out.
    QTest::newRow("document keeps the file's address")
        << u"location.protocol + location.pathname.substring(location.pathname.lastIndexOf('/'))"_s
        << QVariant(u"file:/00Mavo.dat"_s);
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
    QCOMPARE(view.url(), QUrl::fromLocalFile(path));
}

void TestQuestionView::missingPaperLeavesBlankPage_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("no such file") << u"00Mavo.dat"_s;
    QTest::newRow("a folder in its place") << u"folder.dat"_s;
}

void TestQuestionView::missingPaperLeavesBlankPage()
{
    QFETCH(QString, name);
    // The folder is made in every row. The "folder.dat" row then finds a directory at its path,
    // while "00Mavo.dat" stays absent.
    QVERIFY(QDir(m_dir->path()).mkdir(u"folder.dat"_s));
    const QString path = m_dir->filePath(name);

    // Expects one warning that starts "Scriptlet1: " and names the file. The failOnWarning that
    // follows makes any other Scriptlet1 warning fail the row.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Scriptlet1: .*"_s + QRegularExpression::escape(name)));
    QTest::failOnWarning(QRegularExpression(u"Scriptlet1"_s));
    QuestionView view(path);
    // Even a missing paper should end in a successful load, of a blank page.
    QVERIFY(firstLoadSucceeds(view));

    // Guards against a document with no body at all, which would make the innerHTML read throw.
    QCOMPARE(evaluate(view.page(), u"document.body ? document.body.innerHTML : ''"_s), QVariant(QString()));
    QCOMPARE(evaluate(view.page(), u"document.title"_s), QVariant(QString()));
    QVERIFY(!anyPopupShown());
}

void TestQuestionView::scriptRaisesCustomEvent_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("afterLoad"); // run in the page once loaded
    // The exact count of customEventRaised signals the row expects, not a minimum.
    QTest::addColumn<int>("events");

    QTest::newRow("while the paper loads")
        << QByteArray(R"(<script>withHost(function (host) { host.raiseEvent("sound", ""); });</script>)")
        << QString() << 1;
    QTest::newRow("any name and data")
        << QByteArray(R"(<script>withHost(function (host) { host.raiseEvent("x", {a: [1, 2]}); });</script>)")
        << QString() << 1;
    QTest::newRow("from a button the student presses")
        << QByteArray(R"(<button id="b" onclick='withHost(function (h) { h.raiseEvent("sound", ""); })'>b</button>)")
        << u"document.getElementById('b').click()"_s << 1;
    QTest::newRow("once per call")
        << QByteArray(R"(<script>withHost(function (host) {
               host.raiseEvent("sound", ""); host.raiseEvent("sound", ""); host.raiseEvent("sound", "");
           });</script>)")
        << QString() << 3;
}

void TestQuestionView::scriptRaisesCustomEvent()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, afterLoad);
    QFETCH(int, events);

    const QString path = writePaper(body);
    QVERIFY(!path.isEmpty());
    QuestionView view(path);
    // Made before the first load finishes, so events raised while the paper loads are counted.
    QSignalSpy raised(&view, &QuestionView::customEventRaised);
    QVERIFY(firstLoadSucceeds(view));
    // Only the button row sets afterLoad; its click raises the event after loading.
    if (!afterLoad.isEmpty())
        evaluate(view.page(), afterLoad);

    QVERIFY(waitUntil(raised, [&] { return raised.count() >= events; }));
    // The channel carries the page's calls in order: once a channel opened
    // now has been answered, any stray extra event would have been seen.
    evaluate(view.page(), u"withHost(function () { document.title = 'synced'; })"_s);
    QVERIFY(titleBecomes(view, u"synced"_s));
    QCOMPARE(raised.count(), events);
}

void TestQuestionView::staysOnThePaper_data()
{
    QTest::addColumn<QString>("script");

    QTest::newRow("link to a file beside it") << u"document.getElementById('beside').click()"_s;
    QTest::newRow("link to a web page") << u"document.getElementById('web').click()"_s;
    QTest::newRow("link to another scheme") << u"document.getElementById('mail').click()"_s;
    QTest::newRow("script changes the location") << u"location.href = 'other.html'"_s;
    QTest::newRow("form posted") << u"document.getElementById('form').submit()"_s;
    // A reload, like the other rows, must leave the marked document in place.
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

    // Made after the first load, so only the loadFinished of the attempted navigation is counted.
    QSignalSpy loads(&view, &QWebEngineView::loadFinished);
    evaluate(view.page(), script);
    // A refused navigation still starts loading and ends in a failed
    // loadFinished, which is what there is to wait for.
    QVERIFY(waitUntil(loads, [&] { return !loads.isEmpty(); }));
    QCOMPARE(loads.first().first().toBool(), false);

    QCOMPARE(view.url(), QUrl::fromLocalFile(path));
    QCOMPARE(evaluate(view.page(), u"document.getElementById('q1').dataset.mark"_s), QVariant(u"still here"_s));
    QCOMPARE(view.title(), u"数学"_s);
}

void TestQuestionView::followsInPageAnchors()
{
    const QString path = writePaper(R"(<a id="jump" href="#q2">2</a>
        <div style="height: 5000px"></div><p id="q2">2</p>)");
    QVERIFY(!path.isEmpty());
    QuestionView view(path);
    view.resize(400, 300);
    QVERIFY(firstLoadSucceeds(view));

    // A jump to an in-page anchor changes the URL without a new load, so urlChanged is the signal
    // to wait on.
    QSignalSpy urls(&view, &QWebEngineView::urlChanged);
    evaluate(view.page(), u"document.getElementById('jump').click()"_s);
    QVERIFY(waitUntil(urls, [&] { return view.url().hasFragment(); }));
    QCOMPARE(view.url().fragment(), u"q2"_s);
    // Apart from its fragment, the address is still the paper's file.
    QCOMPARE(view.url().adjusted(QUrl::RemoveFragment), QUrl::fromLocalFile(path));
    QCOMPARE(view.title(), u"数学"_s);
}

void TestQuestionView::opensNoWindows()
{
    const QString path = writePaper(R"(<a id="away" href="other.html" target="_blank">other</a>)");
    QVERIFY(!path.isEmpty());
    QuestionView view(path);
    QVERIFY(firstLoadSucceeds(view));

    // window.open gives null when no new window was made for the page. The _blank link is present
    // but is not clicked.
    QCOMPARE(evaluate(view.page(), u"window.open('other.html') === null"_s), QVariant(true));
    QCOMPARE(view.url(), QUrl::fromLocalFile(path));
    QVERIFY(!anyPopupShown());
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

    // (50, 50) falls inside the 300-pixel-high paragraph, on the page itself.
    QTest::mouseClick(view.focusProxy(), Qt::RightButton, {}, QPoint(50, 50));
    // The page has seen the click; the menu, were there one, is asked for
    // right after, before the page answers the next script.
    QVERIFY(titleBecomes(view, u"asked"_s));
    // Any valid answer will do; it only marks a later point in the page's work.
    QVERIFY(evaluate(view.page(), u"1"_s).isValid());
    QVERIFY(!anyPopupShown());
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
    // A WebSocket reports a refused connection through onclose, not onerror.
    QTest::newRow("WebSocket") << QString::fromUtf8(R"html(<script>new WebSocket("ws://%1/").onclose = failed;</script>)html");
}

void TestQuestionView::fetchesNothingFromTheNetwork()
{
    QFETCH(QString, request);

    // A server that accepts and never answers: a request that got through
    // would hang here instead of failing.
    QTcpServer server;
    // Listening without a port picks a free one, read back through serverPort().
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QSignalSpy connections(&server, &QTcpServer::newConnection);
    const QString host = u"127.0.0.1:"_s + QString::number(server.serverPort());

    const QString body = u"<script>function failed() { document.title = 'refused'; }</script>"_s
        + request.arg(host);
    const QString path = writePaper(body.toUtf8());
    QVERIFY(!path.isEmpty());
    // There is no firstLoadSucceeds here; the title wait covers the load, because failed() runs
    // only after the page is up.
    QuestionView view(path);

    QVERIFY(titleBecomes(view, u"refused"_s));
    // Both checks must hold: no connection was signalled, and none is waiting unaccepted.
    QCOMPARE(connections.count(), 0);
    QVERIFY(!server.hasPendingConnections());
}

void TestQuestionView::leavesNothingBehind()
{
    // Because of initMain's test mode, these resolve under the test's own directories, not the
    // user's.
    const QStringList storage = {
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/QtWebEngine"_s,
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/QtWebEngine"_s,
    };
    // Removed first, so leftovers from an earlier run cannot fail the final check.
    // removeRecursively() also returns true when the folder is already gone.
    for (const QString &dir : storage)
        QVERIFY(QDir(dir).removeRecursively());
    // WebEngine says so when a page outlives its profile.
    QTest::failOnWarning(QRegularExpression(u"profile.*still not deleted"_s));

    const QString path = writePaper(R"(<img src="figure1.gif">
        <script>localStorage.setItem('k', 'v'); document.cookie = 'k=v';</script>)");
    QVERIFY(!path.isEmpty());
    {
        // The inner scope destroys the view before the folders are checked, so anything written
        // while it shuts down is caught too.
        auto view = std::make_unique<QuestionView>(path);
        QVERIFY(firstLoadSucceeds(*view));
        QVERIFY(view->page()->profile()->isOffTheRecord());
        // Storage works during the session, so folders missing afterwards mean the data was kept
        // in memory, not that the write failed.
        QCOMPARE(evaluate(view->page(), u"localStorage.getItem('k')"_s), QVariant(u"v"_s));
    }

    for (const QString &dir : storage)
        QVERIFY2(!QDir(dir).exists(), qPrintable(dir));
}

// Builds the QApplication after calling initMain(), then runs each slot in order.
QTEST_MAIN(TestQuestionView)
#include "tst_questionview.moc"
