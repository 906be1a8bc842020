#pragma once

// The paper's own URL scheme: the question paper and the figures beside it
// are addressed as mavo://paper/<name> and served from the paper's folder
// and nothing outside it. The engine has already resolved "." and ".."; what
// still leads out (an encoded slash, a symbolic link) is refused when the
// file is read (see regularfile.h). The paper itself goes out as HTML
// whatever its file is called, from the bytes that were checked. Works
// without a view, so its limits are tested alone.
//
// Each file is read and checked once and served from that one copy to
// every request for it while any of them lives (250 images of one file
// hold it once, not 250 times), and the copies the main process holds for
// the page's requests, the paper's own bytes included, never pass
// HeldLimit: a request for a file that would take them past it is
// refused, never kept waiting in memory. While a file not yet held is
// read and checked, it takes at most RegularFileSizeLimit more, until it
// is kept or refused. (250 images and a preloaded sound of one 16 MB file
// took the main process from 146 to at most 180 MiB; with a copy for each
// request, as before, to over 4 GB.)

#include "pagenames.h"
#include "regularfile.h"
#include "troublelog.h"

#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

namespace PaperScheme {
inline constexpr const char *Name = PageNames::Scheme;
// The bytes of the paper's files held for the page's requests at once:
// four files of the largest size served, many times what a paper needs.
inline constexpr qint64 HeldLimit = 64LL * 1024 * 1024;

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
    void setPaper(const QByteArray &bytes, bool utf8);

    // Trouble with the paper's files, said once for each kind.
    TroubleLog &trouble() { return m_trouble; }

    void requestStarted(QWebEngineUrlRequestJob *job) override;

    // The bytes held now for the page's requests, the paper's included;
    // never more than PaperScheme::HeldLimit.
    qint64 heldBytes() const { return m_heldBytes; }

private:
    // One file's checked copy and how many requests it is being served to.
    struct Held
    {
        QByteArray bytes;
        int requests = 0;
    };

    QByteArray paperType() const;
    // The copy of the file named name, read and checked now unless held
    // already; trouble set where it is refused.
    ReadFile hold(const QString &name);
    void release(const QString &name);

    const QFileInfo m_document;
    const QString m_folder; // canonical, without a trailing separator
    QByteArray m_paper; // none until the paper passed its check
    bool m_utf8 = true;
    QHash<QString, Held> m_held; // by the name asked for, while requests for it live
    qint64 m_heldBytes = 0;
    TroubleLog m_trouble;
};
