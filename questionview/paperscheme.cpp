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
    ReadFile read;
    if (isPaper)
        read.bytes = m_paper;
    else
        read = readInFolder(m_folder.isEmpty() ? m_document.absolutePath() : m_folder, name);
    if (read.trouble != ReadFile::Trouble::None) {
        static const QString kinds[] = {
            QString(), u"files outside the folder"_s, u"missing files"_s, u"unreadable files"_s,
            u"names that are not files"_s, u"files too large"_s,
        };
        m_trouble.report(kinds[int(read.trouble)],
                         u"the question paper asks for %1, which %2; refused"_s.arg(
                             printable(QDir::toNativeSeparators(read.path)), printable(read.problem)));
        job->fail(read.trouble == ReadFile::Trouble::Missing ? QWebEngineUrlRequestJob::UrlNotFound
                                                             : QWebEngineUrlRequestJob::RequestDenied);
        return;
    }

    // The engine reads the buffer on its own thread while the job lives.
    auto *reply = new QBuffer;
    reply->setData(read.bytes);
    reply->open(QIODevice::ReadOnly);
    connect(job, &QObject::destroyed, reply, &QObject::deleteLater);
    job->reply(isPaper ? paperType() : QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().toLatin1(),
               reply);
}

QByteArray PaperSchemeHandler::paperType() const
{
    return m_utf8 ? QByteArrayLiteral("text/html;charset=utf-8") : QByteArrayLiteral("text/html");
}
