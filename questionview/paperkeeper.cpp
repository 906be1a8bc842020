#include "paperkeeper.h"

#include "paperscheme.h"
#include "printable.h"
#include "programscripts.h"
#include "renderlimit.h"
#include "troublelog.h"

#include <QJsonObject>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

PaperKeeper::PaperKeeper(QWebEnginePage *page, TroubleLog &trouble, std::function<void()> rendererEnded)
    : QObject(page)
    , m_page(page)
    , m_trouble(trouble)
{
    // The page does not always say when its renderer changes: its process
    // is asked for whenever a load starts, goes on or ends.
    connect(page, &QWebEnginePage::renderProcessPidChanged, this, &PaperKeeper::limitRenderer);
    connect(page, &QWebEnginePage::loadStarted, this, &PaperKeeper::limitRenderer);
    connect(page, &QWebEnginePage::loadProgress, this, &PaperKeeper::limitRenderer);
    connect(page, &QWebEnginePage::loadFinished, this, &PaperKeeper::limitRenderer);
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this, rendererEnded = std::move(rendererEnded)](QWebEnginePage::RenderProcessTerminationStatus status) {
                if (status == QWebEnginePage::NormalTerminationStatus)
                    return;
                m_trouble.report(u"renderer ends"_s, u"the question paper's renderer ended; the paper is shown again"_s);
                rendererEnded();
                showPaperAgain();
            });
    connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        if (m_paperUrl.isEmpty() || url.isEmpty() || url.adjusted(QUrl::RemoveFragment) == m_paperUrl)
            return;
        m_trouble.report(u"pages left"_s, u"the question paper went to %1; the paper is shown again"_s.arg(
                                                  printable(url.toString(), 80)));
        showPaperAgain();
    });
    // Where the student is reading; held from the start of any load (the
    // page being left scrolls to the top) until it is known to stay.
    connect(page, &QWebEnginePage::scrollPositionChanged, this, [this](const QPointF &position) {
        if (!m_placeHeld && !m_restoring && m_page->url().adjusted(QUrl::RemoveFragment) == m_paperUrl)
            m_place = position;
    });
    connect(page, &QWebEnginePage::loadStarted, this, [this] { m_placeHeld = true; });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (!m_restoring) {
            m_placeHeld = false;
            return;
        }
        if (ok)
            scrollBack();
    });
}

void PaperKeeper::limitRenderer()
{
    const qint64 pid = m_page->renderProcessPid();
    if (pid <= 0 || pid == m_limitedPid)
        return;
    m_limitedPid = pid;
    if (!RendererMemory::limit(pid))
        m_trouble.report(u"memory limit"_s,
                         u"the question paper's renderer could not be given a memory limit (%1)"_s.arg(
                                 QString::fromLocal8Bit(std::strerror(errno))));
}

void PaperKeeper::showPaperAgain()
{
    const qint64 now = m_restoreClock.isValid() ? m_restoreClock.elapsed() : 0;
    if (!m_restoreClock.isValid() || now > 60000) {
        m_restoreClock.start();
        m_restoresThisMinute = 0;
    }
    if (++m_restoresThisMinute > 3) {
        QWebEngineSettings *settings = m_page->settings();
        if (!settings->testAttribute(QWebEngineSettings::JavascriptEnabled)) {
            m_trouble.report(u"given up"_s, u"the question paper keeps failing without its scripts too; it is not shown again"_s);
            m_page->setHtml(QString());
            return;
        }
        // What keeps the paper from staying is almost always its own
        // scripts: it is shown once more without them, still readable.
        m_trouble.report(u"scripts off"_s, u"the question paper keeps failing; it is shown again with its scripts off"_s);
        settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        m_restoreClock.start();
        m_restoresThisMinute = 0;
    }
    m_restoring = true;
    m_page->load(m_paperUrl);
}

void PaperKeeper::scrollBack()
{
    // Finished loads come for the blank page too, late, when the paper may
    // still be loading: only the paper's own document is scrolled back, once
    // it is whole.
    const QJsonObject place{{u"scheme"_s, QString::fromLatin1(PaperScheme::Name)},
                            {u"x"_s, m_place.x()},
                            {u"y"_s, m_place.y()}};
    ProgramScripts::run(m_page, u"scrollback"_s, place, [this](const QVariant &scrolled) {
        if (scrolled.toBool())
            m_restoring = m_placeHeld = false;
    });
}
