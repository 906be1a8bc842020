#pragma once

// Scriptlet1, the exam window's question paper: shows the question document
// (an HTML file saved with a ".dat" name) and nothing else. Nothing is fetched
// from the network, nothing is written to disk, and the student cannot browse
// away from the paper. The paper's script rings the exam window through a
// web channel object "host", which surfaces here as customEventRaised().

#include <QString>
#include <QWebEngineView>

class QWebEngineProfile;

class QuestionView : public QWebEngineView
{
    Q_OBJECT

public:
    // Loads the document at documentPath (an absolute local path) at once.
    // A missing or unreadable document leaves a blank page and one warning.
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
};
