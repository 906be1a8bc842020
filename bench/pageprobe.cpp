#include "pageprobe.h"

#include "benchprobe.h"

#include <QApplication>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

constexpr int PollMs = 5;
// A question the page has not answered by then (it had no document yet, or
// was replaced) is given up and asked again.
constexpr qint64 AnswerTimeoutNs = 200 * 1000000LL;

const QString ReadyScript = QStringLiteral(
    "document.readyState === 'complete' && document.body !== null"
    " && document.body.innerText.trim().length > 0");

} // namespace

PageProbe::PageProbe(const QString &viewName, std::function<void(qint64)> handler, QObject *parent)
    : QObject(parent)
    , m_viewName(viewName)
    , m_handler(std::move(handler))
{
    m_timer.setInterval(PollMs);
    connect(&m_timer, &QTimer::timeout, this, &PageProbe::poll);
    m_timer.start();
}

QWebEngineView *PageProbe::findView() const
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (widget->objectName() == m_viewName) {
            if (auto *view = qobject_cast<QWebEngineView *>(widget))
                return view;
        }
        if (auto *view = widget->findChild<QWebEngineView *>(m_viewName))
            return view;
    }
    return nullptr;
}

void PageProbe::poll()
{
    if (m_done)
        return;
    const qint64 now = BenchProbe::monotonicNs();
    if (m_askedNs && now - m_askedNs < AnswerTimeoutNs)
        return;
    QWebEngineView *view = findView();
    if (!view || !view->page())
        return;

    m_askedNs = now;
    const QPointer<PageProbe> self(this);
    view->page()->runJavaScript(ReadyScript, [self](const QVariant &ready) {
        if (!self || self->m_done)
            return;
        if (!ready.toBool()) {
            self->m_askedNs = 0;
            return;
        }
        self->m_done = true;
        self->m_timer.stop();
        self->m_handler(BenchProbe::monotonicNs());
    });
}
