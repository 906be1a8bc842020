#pragma once

// The question paper's page and what keeps it to the paper: every request
// outside the paper's scheme is blocked before it leaves, and the page
// cannot navigate away from the paper or open a window.

#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>

// The exam must work the same with the network cable pulled, and must not
// leak anything the paper happens to reference; so nothing but the paper's
// own folder is fetched, be it an image, a script, a link or a socket.
class PaperOnlyInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};

// The student may scroll the paper and jump to its own anchors, but never
// leave it: a stray link or form would lose the question in the middle of
// the exam, with no back button to return.
class QuestionPage : public QWebEnginePage
{
public:
    QuestionPage(QWebEngineProfile *profile, QObject *parent);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
};
