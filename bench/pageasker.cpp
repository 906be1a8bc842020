// The one question PageProbe asks a web view, in a module of its own: the
// exam window's harness opens it only once the view exists, so that the
// harness, like the program, has not opened the web engine's libraries
// before then.

#include <QPointer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {

const QString ReadyScript = QStringLiteral(
    "document.readyState === 'complete' && document.body !== null"
    " && document.body.innerText.trim().length > 0");

} // namespace

// Asks view (a QWebEngineView) whether its document is complete and its body
// holds text; answer comes later on the main thread, unless receiver is gone
// by then. False when view is no web view or has no page.
extern "C" Q_DECL_EXPORT bool mavoBenchAskReady(QWidget *view, QObject *receiver,
                                                void (*answer)(QObject *receiver, bool ready))
{
    auto *webView = qobject_cast<QWebEngineView *>(view);
    if (!webView || !webView->page())
        return false;
    // In a world of the asker's own, which runs whether or not the page's
    // own scripts do.
    webView->page()->runJavaScript(ReadyScript, QWebEngineScript::ApplicationWorld, [guard = QPointer<QObject>(receiver), answer](const QVariant &ready) {
        if (guard)
            answer(guard, ready.toBool());
    });
    return true;
}
