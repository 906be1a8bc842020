#pragma once

// The paper's own URL scheme: the question paper and the figures beside it
// are addressed as mavo://paper/<name> and served from the paper's folder
// and nothing outside it. The engine has already resolved "." and ".."; what
// still leads out (an encoded slash, a symbolic link) is refused when the
// file is read (see regularfile.h). The paper itself goes out as HTML
// whatever its file is called, from the bytes that were checked. Works
// without a view, so its limits are tested alone.

#include "pagenames.h"
#include "troublelog.h"

#include <QFileInfo>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

namespace PaperScheme {
inline constexpr const char *Name = PageNames::Scheme;

// Makes the scheme known to the web engine, before the engine starts (the
// first profile starts it); once, however often it is called.
void registerWithEngine();
// The address the paper at documentPath is shown under.
QUrl paperUrl(const QString &documentPath);
// Whether the page may load or navigate to a URL of scheme: its own folder
// through the paper scheme, and what a page makes of itself (inline data,
// blobs, about:blank); not file: (every readable file on the machine) and
// not qrc: (the program's own resources).
bool isAllowed(const QString &scheme);
} // namespace PaperScheme

class PaperSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    PaperSchemeHandler(const QString &documentPath, QObject *parent);

    // The paper as it was read and checked, served from these bytes from
    // now on; utf8: its contents are UTF-8 (otherwise the engine is left to
    // find the charset from the paper's own declaration).
    void setPaper(const QByteArray &bytes, bool utf8)
    {
        m_paper = bytes;
        m_utf8 = utf8;
    }

    // Trouble with the paper's files, said once for each kind.
    TroubleLog &trouble() { return m_trouble; }

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    QByteArray paperType() const;

    const QFileInfo m_document;
    const QString m_folder; // canonical, without a trailing separator
    QByteArray m_paper; // none until the paper passed its check
    bool m_utf8 = true;
    TroubleLog m_trouble;
};
