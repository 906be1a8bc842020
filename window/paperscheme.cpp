#include "paperscheme.h"

#include <QDir>
#include <QFile>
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
{
}

void PaperSchemeHandler::warnOnce(const QString &path, const QString &what)
{
    if (m_warned.contains(path))
        return;
    m_warned.insert(path);
    qWarning().noquote() << u"Scriptlet1:"_s << what;
}

void PaperSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    if (job->requestMethod() != "GET" || url.host() != PaperHost || m_folder.isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }

    const QString name = url.path(QUrl::FullyDecoded).mid(1);
    const bool isPaper = name == m_document.fileName();
    const QString path = isPaper ? m_document.absoluteFilePath() : resolve(name);
    if (path.isEmpty()) {
        warnOnce(url.toString(), u"refused %1: it lies outside the question paper's folder %2"_s.arg(
                                     url.toString(), QDir::toNativeSeparators(m_folder)));
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }

    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) {
        warnOnce(path, u"the question paper refers to %1, which is missing"_s.arg(
                           QDir::toNativeSeparators(path)));
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }

    auto *file = new QFile(path);
    if (!file->open(QIODevice::ReadOnly)) {
        warnOnce(path, u"cannot read %1 (%2)"_s.arg(QDir::toNativeSeparators(path), file->errorString()));
        delete file;
        job->fail(QWebEngineUrlRequestJob::RequestFailed);
        return;
    }
    // The engine reads the file on its own thread while the job lives.
    connect(job, &QObject::destroyed, file, &QObject::deleteLater);
    job->reply(isPaper ? paperType() : QMimeDatabase().mimeTypeForFile(info).name().toLatin1(), file);
}

QByteArray PaperSchemeHandler::paperType() const
{
    return m_utf8 ? QByteArrayLiteral("text/html;charset=utf-8") : QByteArrayLiteral("text/html");
}

// The file at the decoded path name below the folder, or empty when it
// would lie outside. A name that does not exist stays inside when its
// folder does.
QString PaperSchemeHandler::resolve(const QString &name) const
{
    const QStringList parts = name.split(u'/');
    for (const QString &part : parts) {
        if (part.isEmpty() || part == u"." || part == u".." || part.contains(QChar(0)))
            return QString();
    }
    const QString candidate = m_folder + u'/' + name;
    QFileInfo info(candidate);
    QString resolved = info.canonicalFilePath();
    if (resolved.isEmpty()) {
        // Missing: judge the folder it would be in (a link there may
        // lead out as well).
        const QString folder = info.absoluteDir().canonicalPath();
        if (folder.isEmpty())
            return candidate; // reported as missing
        resolved = folder + u'/' + info.fileName();
    }
    if (!resolved.startsWith(m_folder + u'/'))
        return QString();
    return resolved;
}
