#pragma once

// The question paper's page and what keeps it to the paper: every request
// outside the paper's scheme is blocked before it leaves, and the page
// cannot navigate away from the paper or open a window.

#include "troublelog.h"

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
// undone by the view): a stray link or form would lose the question in the middle of
// the exam, with no back button to return. Nor can the page put a window of
// its own over the exam: a file input opens no file dialog (which would show
// the whole file system and hand the page a file), and alert, confirm and
// prompt show nothing that would hold up スタート or 得　点; they answer as a
// dismissed dialog does, and the first is noted once on standard error.
// What the page writes to its console goes to standard error as the page's,
// escaped, and no more than a screenful of it.
class QuestionPage : public QWebEnginePage
{
public:
    QuestionPage(QWebEngineProfile *profile, QObject *parent);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
    QStringList chooseFiles(FileSelectionMode, const QStringList &, const QStringList &) override { return {}; }
    void javaScriptAlert(const QUrl &, const QString &) override { noteDialog(); }
    bool javaScriptConfirm(const QUrl &, const QString &) override;
    bool javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override;

private:
    void noteDialog();

    TroubleLog m_console; // the page's console and its dialogs
};
