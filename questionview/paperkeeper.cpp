#include "paperkeeper.h"

#include "paperscheme.h"
#include "printable.h"
#include "programscripts.h"
#include "renderlimit.h"
#include "troublelog.h"

#include <QJsonObject>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

PaperKeeper::PaperKeeper(QWebEnginePage *page, TroubleLog &trouble, std::function<void()> rendererEnded)
    : QObject(page)
    , m_page(page)
    , m_trouble(trouble)
{
    // The engine has started with the page's profile, and with it the
    // zygote every renderer is forked from; no page has loaded yet.
    if (RendererMemory::limitZygotes() == 0)
        m_trouble.report(u"memory limit"_s,
                         u"the web engine's zygote could not be given the renderers' memory limit; "
                         "each renderer of the paper gets it once it is known"_s);
    // The page does not always say when its renderer changes: its process
    // is asked for whenever a load starts, goes on or ends.
    connect(page, &QWebEnginePage::renderProcessPidChanged, this, &PaperKeeper::limitRenderer);
    connect(page, &QWebEnginePage::loadStarted, this, &PaperKeeper::limitRenderer);
    connect(page, &QWebEnginePage::loadProgress, this, &PaperKeeper::limitRenderer);
    connect(page, &QWebEnginePage::loadFinished, this, &PaperKeeper::limitRenderer);
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this, rendererEnded = std::move(rendererEnded)](QWebEnginePage::RenderProcessTerminationStatus status) {
                if (status == QWebEnginePage::NormalTerminationStatus || m_paperUrl.isEmpty())
                    return;
                if (comesBackTooSoon()) {
                    showNotice(u"its renderer ended again"_s);
                    return;
                }
                m_trouble.report(u"renderer ends"_s, u"the question paper's renderer ended; the paper is shown again"_s);
                rendererEnded();
                showPaperAgain();
            });
    connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        if (m_paperUrl.isEmpty() || url.isEmpty() || url.adjusted(QUrl::RemoveFragment) == m_paperUrl)
            return;
        const QString where = printable(url.toString(), 80);
        if (comesBackTooSoon()) {
            showNotice(u"it went to %1 again"_s.arg(where));
            return;
        }
        m_trouble.report(u"pages left"_s, u"the question paper went to %1; the paper is shown again"_s.arg(where));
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

bool PaperKeeper::comesBackTooSoon() const
{
    return m_shownAgain.isValid() && !m_shownAgain.hasExpired(RetryWindow);
}

void PaperKeeper::showPaperAgain()
{
    m_shownAgain.start();
    m_restoring = true;
    m_page->load(m_paperUrl);
}

void PaperKeeper::showNotice(const QString &failure)
{
    m_trouble.report(u"given up"_s, u"the question paper failed again soon after it was shown again (%1); "
                                    "a notice takes its place for the rest of the exam"_s.arg(failure));
    // Nothing is kept from now on: the notice is the page.
    m_paperUrl.clear();
    m_restoring = false;
    m_page->setHtml(uR"(<!DOCTYPE html>
<html lang="ja"><head><meta charset="UTF-8"><title>問題文を表示できません</title></head>
<body style="font-size: 16px; line-height: 1.6; margin: 24px">
<h1 style="font-size: 20px">問題文を表示できません</h1>
<p>この問題文は、表示しようとするたびに表示が止まるため、これ以上読み込みません。</p>
<p>試験の時間と入力した解答はそのまま続きます。</p>
</body></html>
)"_s);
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
