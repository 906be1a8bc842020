#pragma once

// Keeps the question paper on screen. The page cannot navigate away
// (QuestionPage refuses), but a blank page of the engine's own is loaded
// without asking, and a renderer may die or be ended at its memory limit.
// Either way the paper comes back where the student was reading, a few
// times a minute at most (a page that leaves or dies as soon as it is shown
// would otherwise be shown again and again); after that it is shown with
// its scripts off, still readable, and only if it fails even so does the
// view stay blank. Each kind of trouble is said once. Every renderer the
// page gets is held to its memory limit as soon as its process is known.

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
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

    // The paper the page must show; until it is set (or when no paper could
    // be shown) nothing is kept.
    void setPaper(const QUrl &paperUrl) { m_paperUrl = paperUrl; }

private:
    void limitRenderer();
    void showPaperAgain();
    void scrollBack();

    QWebEnginePage *m_page;
    qint64 m_limitedPid = 0; // the renderer last held to its limit
    TroubleLog &m_trouble;
    QUrl m_paperUrl;

    QPointF m_place; // where the student was reading
    bool m_placeHeld = false;
    bool m_restoring = false;
    QElapsedTimer m_restoreClock;
    int m_restoresThisMinute = 0;
};
