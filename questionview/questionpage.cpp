#include "questionpage.h"

#include "paperscheme.h"
#include "printable.h"

#include <QUrl>
#include <QWebEngineUrlRequestInfo>
#include <QtDebug>

void PaperOnlyInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!PaperScheme::isAllowed(info.requestUrl().scheme()))
        info.block(true);
}

QuestionPage::QuestionPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
    , m_console(QStringLiteral("Scriptlet1"))
{
}

bool QuestionPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Only the program itself loads with a "typed" navigation; the page's
    // script and the student cannot produce one.
    if (type == NavigationTypeTyped)
        return PaperScheme::isAllowed(url.scheme());
    // Jumps to the paper's own anchors are same-document navigations and
    // never come here. Everything else in the main frame leaves the paper,
    // a reload included: the student's place in it would be lost.
    if (!isMainFrame)
        return PaperScheme::isAllowed(url.scheme());
    return false;
}

bool QuestionPage::javaScriptConfirm(const QUrl &, const QString &)
{
    noteDialog();
    return false; // as Cancel
}

bool QuestionPage::javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *)
{
    noteDialog();
    return false; // as Cancel: the page gets null
}

void QuestionPage::noteDialog()
{
    m_console.report(QStringLiteral("dialogs"),
                     QStringLiteral("the question paper asked to show a dialog; none is shown, and the exam goes on"));
}

void QuestionPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                           const QString &source)
{
    // Qt's channel script runs in the program's own world, not the paper's;
    // a page that leaves while the channel is opening makes it complain of
    // a reply with no one waiting for it, which says nothing of the paper.
    if (QUrl(source).fileName() == u"qwebchannel")
        return;
    static const char *const levels[] = {"info", "warning", "error"};
    // Enough to find a fault in a paper; a page that writes without end
    // gets a count at the end instead.
    constexpr int Shown = 20;
    m_console.report(QStringLiteral("lines of the question paper's console"),
                     QStringLiteral("the question paper's console, %1 at %2 line %3: %4")
                         .arg(QLatin1String(levels[qBound(0, int(level), 2)]),
                              printable(QUrl(source).fileName(), 40))
                         .arg(line)
                         .arg(printable(message)),
                     Shown);
}
