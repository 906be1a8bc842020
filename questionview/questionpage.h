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
// leave it (a blank page, which the engine loads without asking here, is
// undone by the view): a stray link, form or refresh would lose the question
// in the middle of the exam, with no back button to return. Nor can the page
// put a window of its own over the exam: a file input opens no file dialog
// (which would show the whole file system and hand the page a file).
class QuestionPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
    QStringList chooseFiles(FileSelectionMode, const QStringList &, const QStringList &) override { return {}; }
    // Only the program's own scripts run in the page. Qt's channel script
    // complains on the console when a page leaves while the channel opens,
    // which nobody sitting or supporting the exam can act on.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}
};
