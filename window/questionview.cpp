#include "questionview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>
#include <QStringDecoder>
#include <QVariant>
#include <QWebChannel>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QtDebug>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The paper and its figures are addressed as mavo://paper/<name>.
constexpr char PaperScheme[] = "mavo";
const QString PaperHost = u"paper"_s;

// What the page may load or navigate to: its own folder through the paper
// scheme, and what a page makes of itself (inline data, blobs, about:blank).
// Not file: (that would be every readable file on the machine) and not qrc:
// (the program's own resources).
bool isPaperScheme(const QString &scheme)
{
    static const QSet<QString> allowed{
        QString::fromLatin1(PaperScheme), u"data"_s, u"blob"_s, u"about"_s,
    };
    return allowed.contains(scheme.toLower());
}

// The exam must work the same with the network cable pulled, and must not
// leak anything the paper happens to reference; so nothing but the paper's
// own folder is fetched, be it an image, a script, a link or a socket.
class PaperOnlyInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (!isPaperScheme(info.requestUrl().scheme()))
            info.block(true);
    }
};

// The student may scroll the paper and jump to its own anchors, but never
// leave it: a stray link or form would lose the question in the middle of the
// exam, with no back button to return.
class QuestionPage : public QWebEnginePage
{
public:
    QuestionPage(QWebEngineProfile *profile, QObject *parent)
        : QWebEnginePage(profile, parent)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        // Only the program itself loads with a "typed" navigation; the page's
        // script and the student cannot produce one.
        if (type == NavigationTypeTyped)
            return isPaperScheme(url.scheme());
        // Jumps to the paper's own anchors are same-document navigations and
        // never come here. Everything else in the main frame leaves the paper,
        // a reload included: the student's place in it would be lost.
        if (!isMainFrame)
            return isPaperScheme(url.scheme());
        return false;
    }

    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
};

// What the paper's script sees as channel object "host". A separate object,
// so that the script can reach this one method and not the widget's slots.
class QuestionHost : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE void raiseEvent(const QString &name, const QVariant &data)
    {
        Q_UNUSED(name);
        Q_UNUSED(data);
        emit eventRaised();
    }

signals:
    void eventRaised();
};

// The length of data's longest start that does not end inside a UTF-8
// sequence; the rest waits for the next piece of the file.
qsizetype completeUtf8Length(const QByteArray &data)
{
    qsizetype lead = data.size() - 1;
    while (lead >= 0 && data.size() - lead <= 3 && (uchar(data.at(lead)) & 0xC0) == 0x80)
        --lead;
    if (lead < 0)
        return data.size();
    const uchar first = uchar(data.at(lead));
    const qsizetype length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    return data.size() - lead < length ? lead : data.size();
}

// What is wrong with the paper's contents, if anything, read in pieces so
// that a paper of any size costs little memory.
struct PaperContents
{
    QStringList problems; // empty: nothing wrong
    bool empty = false;
    bool utf8 = true;
};

PaperContents inspectPaper(QFile &file)
{
    PaperContents contents;
    bool markupChecked = false;
    bool markup = false;
    qint64 total = 0;
    QByteArray carried;
    while (true) {
        const QByteArray piece = file.read(1 << 20);
        total += piece.size();
        QByteArray data = carried + piece;
        const bool last = piece.isEmpty();
        const qsizetype complete = last ? data.size() : completeUtf8Length(data);
        carried = data.mid(complete);
        data.truncate(complete);

        if (contents.utf8) {
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString text = utf8.decode(data);
            contents.utf8 = !utf8.hasError();
        }
        // The first character that is not white space opens a tag, a comment
        // or a doctype in any HTML document, in UTF-8 or any other charset
        // built on ASCII.
        if (data.startsWith("\xEF\xBB\xBF") && total == piece.size())
            data.remove(0, 3);
        for (qsizetype i = 0; !markupChecked && i < data.size(); ++i) {
            const char c = data.at(i);
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f')
                continue;
            markup = c == '<';
            markupChecked = true;
        }
        if (last)
            break;
    }
    if (total == 0) {
        contents.empty = true;
        contents.problems << u"is empty"_s;
        return contents;
    }
    if (!contents.utf8)
        contents.problems << u"is not UTF-8 text"_s;
    if (!markup)
        contents.problems << u"does not begin with HTML markup"_s;
    return contents;
}

} // namespace

// Serves mavo://paper/<path> from the paper's folder and nothing outside it:
// the engine has already resolved "." and "..", and whatever still leads out
// (an encoded slash, a symbolic link) is refused after the path is decoded
// and resolved. The paper itself goes out as HTML whatever its name.
class PaperSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    PaperSchemeHandler(const QString &documentPath, QObject *parent)
        : QWebEngineUrlSchemeHandler(parent)
        , m_document(QFileInfo(documentPath))
        , m_folder(m_document.absoluteDir().canonicalPath())
    {
    }

    // The paper's contents are UTF-8; otherwise the engine is left to find
    // the charset from the paper's own declaration.
    void setPaperIsUtf8(bool utf8) { m_utf8 = utf8; }

    // Says once what is wrong with one file.
    void warnOnce(const QString &path, const QString &what)
    {
        if (m_warned.contains(path))
            return;
        m_warned.insert(path);
        qWarning().noquote() << u"Scriptlet1:"_s << what;
    }

    void requestStarted(QWebEngineUrlRequestJob *job) override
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

private:
    QByteArray paperType() const
    {
        return m_utf8 ? QByteArrayLiteral("text/html;charset=utf-8") : QByteArrayLiteral("text/html");
    }

    // The file at the decoded path name below the folder, or empty when it
    // would lie outside. A name that does not exist stays inside when its
    // folder does.
    QString resolve(const QString &name) const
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

    const QFileInfo m_document;
    const QString m_folder; // canonical, without a trailing separator
    bool m_utf8 = true;
    QSet<QString> m_warned;
};

void QuestionView::prepareApplication(int &argc, char **&argv)
{
    // The engine takes the switches that follow "--webEngineArgs" among the
    // application's arguments when it starts. The interceptor sees every request a page makes, but not the
    // sockets of a peer connection: a script could still reach any address
    // through the STUN and TURN servers it names. So no UDP at all except
    // through a proxy (and a proxy carries none), and every connection,
    // loopback addresses included, goes to a proxy on a local port that
    // only the system could listen on: nothing gets through it.
    static char engineSwitches[] = "--webEngineArgs";
    static char noUdp[] = "--force-webrtc-ip-handling-policy=disable_non_proxied_udp";
    static char deadProxy[] = "--proxy-server=127.0.0.1:9";
    static char loopbackToo[] = "--proxy-bypass-list=<-loopback>";
    static std::vector<char *> arguments;

    static const bool prepared = [&] {
        // The question view's web engine shares the application's GL contexts.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        QWebEngineUrlScheme scheme(PaperScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        // Secure, so that the page cannot mix in plain http either.
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
        QWebEngineUrlScheme::registerScheme(scheme);

        arguments.assign(argv, argv + argc);
        arguments.insert(arguments.end(), {engineSwitches, noUdp, deadProxy, loopbackToo});
        arguments.push_back(nullptr);
        return true;
    }();
    Q_UNUSED(prepared);
    argc = int(arguments.size()) - 1;
    argv = arguments.data();
}

QUrl QuestionView::paperUrl(const QString &documentPath)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(PaperScheme));
    url.setHost(PaperHost);
    url.setPath(u'/' + QFileInfo(documentPath).fileName());
    return url;
}

QuestionView::QuestionView(const QString &documentPath, QWidget *parent)
    : QWebEngineView(parent)
{
    setObjectName(u"Scriptlet1"_s);

    // Without a storage name the profile is off the record: cache, cookies and
    // local storage stay in memory, and the exam leaves no files behind.
    m_profile = new QWebEngineProfile(this);
    m_profile->setUrlRequestInterceptor(new PaperOnlyInterceptor(m_profile));
    m_papers = new PaperSchemeHandler(documentPath, m_profile);
    m_profile->installUrlSchemeHandler(PaperScheme, m_papers);
    // Nothing is saved: a download the paper starts is refused outright.
    connect(m_profile, &QWebEngineProfile::downloadRequested, this,
            [](QWebEngineDownloadRequest *download) { download->cancel(); });

    auto *page = new QuestionPage(m_profile, this);
    m_page = page;
    QWebEngineSettings *settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    // The paper shows no icon anywhere; asking for one would only look for a
    // favicon.ico that is not there.
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    // A mailto: or other foreign link would otherwise be handed to the desktop.
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    setPage(page);

    // The standard menu offers Back, Reload, Save page and View source, all
    // ways out of the paper; a plain paper needs no menu at all.
    setContextMenuPolicy(Qt::NoContextMenu);

    auto *host = new QuestionHost(this);
    host->setObjectName(u"host"_s);
    connect(host, &QuestionHost::eventRaised, this, &QuestionView::customEventRaised);
    auto *channel = new QWebChannel(this);
    channel->registerObject(u"host"_s, host);
    page->setWebChannel(channel, QWebEngineScript::MainWorld);
    installChannelScript();

    loadDocument(documentPath);
}

QuestionView::~QuestionView()
{
    // A page that outlives its profile makes WebEngine complain and can crash
    // it; children would be destroyed in creation order, profile first.
    delete m_page;
    m_page = nullptr;
    delete m_profile;
    m_profile = nullptr;
}

void QuestionView::installChannelScript()
{
    QFile source(u":/qtwebchannel/qwebchannel.js"_s);
    if (!source.open(QIODevice::ReadOnly)) {
        qWarning("Scriptlet1: qwebchannel.js is missing from the Qt resources; "
                 "the question paper cannot raise its event");
        return;
    }
    QWebEngineScript script;
    script.setName(u"qwebchannel"_s);
    script.setSourceCode(QString::fromUtf8(source.readAll()));
    // DocumentCreation, so that the paper's own inline script already finds
    // QWebChannel defined; MainWorld, because that is where it runs.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    m_page->scripts().insert(script);
}

void QuestionView::loadDocument(const QString &documentPath)
{
    const QFileInfo info(documentPath);
    const QString shown = QDir::toNativeSeparators(documentPath);
    QFile file(documentPath);
    QString cannotShow;
    if (!info.exists()) {
        cannotShow = u"cannot read the question paper %1 (there is no such file)"_s.arg(shown);
    } else if (!info.isFile()) {
        cannotShow = u"cannot read the question paper %1 (it is not a file)"_s.arg(shown);
    } else if (!file.open(QIODevice::ReadOnly)) {
        cannotShow = u"cannot read the question paper %1 (%2)"_s.arg(shown, file.errorString());
    } else {
        const PaperContents contents = inspectPaper(file);
        const QString problems = u"the question paper %1 %2"_s.arg(shown, contents.problems.join(u" and "_s));
        if (contents.empty) {
            cannotShow = problems;
        } else {
            m_papers->setPaperIsUtf8(contents.utf8);
            if (!contents.problems.isEmpty())
                m_papers->warnOnce(info.absoluteFilePath(), problems + u"; it is shown as it is"_s);
        }
    }

    if (!cannotShow.isEmpty()) {
        m_papers->warnOnce(info.absoluteFilePath(), cannotShow + u"; the question tab stays blank"_s);
        setHtml(QString());
        return;
    }
    // Served by its own URL scheme, the paper is HTML whatever its file is
    // called, and of any size; its figures resolve by their relative names.
    load(paperUrl(documentPath));
}

#include "questionview.moc"
