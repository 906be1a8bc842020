#include "questionpage.h"

#include "paperscheme.h"

#include <QUrl>
#include <QWebEngineUrlRequestInfo>

void PaperOnlyInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!PaperScheme::isAllowed(info.requestUrl().scheme()))
        info.block(true);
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
