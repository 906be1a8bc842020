#pragma once

// Keeps the question paper on screen. The page cannot navigate away
// (QuestionPage refuses), but a blank page of the engine's own is loaded
// without asking, and a renderer may die or be ended at its memory limit.
// Either way the paper comes back where the student was reading. A paper
// that fails again within RetryWindow of coming back (one too large for
// its renderer, one that refreshes itself away) would fail each time it
// is shown, and each time cost the student a blank tab and the machine a
// renderer grown to its limit: it is replaced for the rest of the exam by
// a notice in the view that says so, the clock and the answers untouched.
// Each kind of trouble is said once. The engine's zygote is held to the
// renderers' memory limit before the first page, and every renderer the
// page gets as soon as its process is known (renderlimit.h).

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QUrl>

#include <functional>

class QWebEnginePage;
class TroubleLog;

class PaperKeeper : public QObject
{
    Q_OBJECT

public:
    // Watches page. rendererEnded is called each time the paper is loaded
    // again because its renderer ended.
    PaperKeeper(QWebEnginePage *page, TroubleLog &trouble, std::function<void()> rendererEnded);

    // How soon after coming back a paper that fails again is given up.
    static constexpr qint64 RetryWindow = 5 * 60 * 1000;

    // The paper the page must show; until it is set (or when no paper could
    // be shown) nothing is kept.
    void setPaper(const QUrl &paperUrl) { m_paperUrl = paperUrl; }

private:
    void limitRenderer();
    void showPaperAgain();
    bool comesBackTooSoon() const;
    // failure: what happened this time, for the line on standard error.
    void showNotice(const QString &failure);
    void scrollBack();

    QWebEnginePage *m_page;
    qint64 m_limitedPid = 0; // the renderer last held to its limit
    TroubleLog &m_trouble;
    QUrl m_paperUrl;

    QPointF m_place; // where the student was reading
    bool m_placeHeld = false;
    bool m_restoring = false;
    QElapsedTimer m_shownAgain; // since the paper last came back
};
