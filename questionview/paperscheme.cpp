#include "paperscheme.h"

#include "printable.h"
#include "regularfile.h"

#include <QBuffer>
#include <QDir>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QtDebug>

using namespace Qt::StringLiterals;

namespace {

const QString PaperHost = u"paper"_s;

} // namespace

namespace PaperScheme {

void registerWithEngine()
{
    // Once: the engine would warn of a second time.
    if (!QWebEngineUrlScheme::schemeByName(Name).name().isEmpty())
        return;
    QWebEngineUrlScheme scheme(Name);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Secure, so that the page cannot mix in plain http either.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl paperUrl(const QString &documentPath)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(Name));
    url.setHost(PaperHost);
    url.setPath(u'/' + QFileInfo(documentPath).fileName());
    return url;
}

bool isAllowed(const QString &scheme)
{
    static const QSet<QString> allowed{
        QString::fromLatin1(Name), u"data"_s, u"blob"_s, u"about"_s,
    };
    return allowed.contains(scheme.toLower());
}

} // namespace PaperScheme

PaperSchemeHandler::PaperSchemeHandler(const QString &documentPath, QObject *parent)
    : QWebEngineUrlSchemeHandler(parent)
    , m_document(QFileInfo(documentPath))
    , m_folder(m_document.absoluteDir().canonicalPath())
    , m_trouble(u"Scriptlet1"_s)
{
}

void PaperSchemeHandler::setPaper(const QByteArray &bytes, bool utf8)
{
    m_heldBytes += bytes.size() - m_paper.size();
    m_paper = bytes;
    m_utf8 = utf8;
}

void PaperSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    if (job->requestMethod() != "GET" || url.host() != PaperHost) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }

    const QString name = url.path(QUrl::FullyDecoded).mid(1);
    const bool isPaper = name == m_document.fileName();
    if (isPaper && m_paper.isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    const ReadFile read = isPaper ? ReadFile{ReadFile::Trouble::None, {}, {}, m_paper} : hold(name);
    if (read.trouble != ReadFile::Trouble::None) {
        job->fail(read.trouble == ReadFile::Trouble::Missing ? QWebEngineUrlRequestJob::UrlNotFound
                                                             : QWebEngineUrlRequestJob::RequestDenied);
        return;
    }

    // The engine reads the buffer on its own thread while the job lives;
    // the buffer shares the held copy, it does not copy it.
    auto *reply = new QBuffer;
    reply->setData(read.bytes);
    reply->open(QIODevice::ReadOnly);
    connect(job, &QObject::destroyed, reply, &QObject::deleteLater);
    if (!isPaper)
        connect(job, &QObject::destroyed, this, [this, name] { release(name); });
    job->reply(isPaper ? paperType() : QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().toLatin1(),
               reply);
}

ReadFile PaperSchemeHandler::hold(const QString &name)
{
    if (const auto held = m_held.find(name); held != m_held.end()) {
        ++held->requests;
        return {ReadFile::Trouble::None, {}, {}, held->bytes};
    }
    ReadFile read = readInFolder(m_folder.isEmpty() ? m_document.absolutePath() : m_folder, name);
    if (read.trouble != ReadFile::Trouble::None) {
        static const QString kinds[] = {
            QString(), u"files outside the folder"_s, u"missing files"_s, u"unreadable files"_s,
            u"names that are not files"_s, u"files too large"_s,
        };
        m_trouble.report(kinds[int(read.trouble)],
                         u"the question paper asks for %1, which %2; refused"_s.arg(
                                 printable(QDir::toNativeSeparators(read.path)), printable(read.problem)));
        return read;
    }
    if (m_heldBytes + read.bytes.size() > PaperScheme::HeldLimit) {
        m_trouble.report(u"files past the memory bound"_s,
                         u"the question paper asks for %1 while %2 MB of its files are being served; refused"_s.arg(
                                 printable(QDir::toNativeSeparators(read.path)))
                                 .arg(m_heldBytes / (1024 * 1024)));
        return {ReadFile::Trouble::TooLarge, {}, read.path, {}};
    }
    m_heldBytes += read.bytes.size();
    m_held.insert(name, {read.bytes, 1});
    return read;
}

void PaperSchemeHandler::release(const QString &name)
{
    const auto held = m_held.find(name);
    if (held == m_held.end() || --held->requests > 0)
        return;
    m_heldBytes -= held->bytes.size();
    m_held.erase(held);
}

QByteArray PaperSchemeHandler::paperType() const
{
    return m_utf8 ? QByteArrayLiteral("text/html;charset=utf-8") : QByteArrayLiteral("text/html");
}
