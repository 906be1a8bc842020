#pragma once

// Scriptlet1, the exam window's question paper: shows the question document
// (an HTML file saved with a ".dat" name) and nothing else. The paper and the
// figures beside it are served from their folder under a URL scheme of the
// program's own, so the page reaches no other file, nothing on the network,
// and writes nothing to disk; the student cannot browse away from the paper,
// open a window or save a download. The paper's script rings the exam window
// through a web channel object "host", which surfaces here as
// customEventRaised().

#include <QString>
#include <QUrl>
#include <QWebEngineView>

class QWebEngineProfile;
class PaperSchemeHandler;

class QuestionView : public QWebEngineView
{
    Q_OBJECT

public:
    // Readies the web engine for the view, before the application object
    // exists: main() and every test or benchmark that shows the view call it
    // first thing. The engine shares the application's GL contexts and knows
    // the paper's URL scheme, and argc and argv gain the engine's switches
    // that keep the page off the network; give the changed argc and argv to
    // the application object.
    static void prepareApplication(int &argc, char **&argv);

    // The address the paper at documentPath is shown under.
    static QUrl paperUrl(const QString &documentPath);

    // Loads the document at documentPath (an absolute local path) at once. A
    // paper that cannot be shown leaves a blank page; a paper or a figure
    // that is missing or malformed gets one warning line naming the file.
    explicit QuestionView(const QString &documentPath, QWidget *parent = nullptr);
    ~QuestionView() override;

signals:
    // The document's script raised its custom event (name and data are ignored).
    void customEventRaised();

private:
    void installChannelScript();
    void loadDocument(const QString &documentPath);

    QWebEngineProfile *m_profile = nullptr;
    QWebEnginePage *m_page = nullptr;
    PaperSchemeHandler *m_papers = nullptr;
};
