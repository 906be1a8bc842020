#include "questionview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <QVariant>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QtDebug>

namespace {

// Chromium refuses a data URL longer than this, and setContent() goes
// through one: past it the page would just stay blank without a word.
constexpr qsizetype MaxDataUrlChars = 2 * 1024 * 1024;

bool isLocalScheme(const QString &scheme)
{
    static const QSet<QString> local{
        QStringLiteral("file"), QStringLiteral("data"), QStringLiteral("blob"),
        QStringLiteral("about"), QStringLiteral("qrc"),
    };
    return local.contains(scheme.toLower());
}

// The exam must work the same with the network cable pulled, and must not
// leak anything the paper happens to reference; so nothing remote is fetched,
// be it an image, a script, a link or a socket.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (!isLocalScheme(info.requestUrl().scheme()))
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
            return true;
        // Jumps to the paper's own anchors are same-document navigations and
        // never come here. Everything else in the main frame leaves the paper,
        // a reload included: it would reload the ".dat" file, not the HTML.
        if (!isMainFrame)
            return isLocalScheme(url.scheme());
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

} // namespace

QuestionView::QuestionView(const QString &documentPath, QWidget *parent)
    : QWebEngineView(parent)
{
    setObjectName(QStringLiteral("Scriptlet1"));

    // Without a storage name the profile is off the record: cache, cookies and
    // local storage stay in memory, and the exam leaves no files behind.
    m_profile = new QWebEngineProfile(this);
    m_profile->setUrlRequestInterceptor(new LocalOnlyInterceptor(m_profile));

    auto *page = new QuestionPage(m_profile, this);
    m_page = page;
    QWebEngineSettings *settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    // A mailto: or other foreign link would otherwise be handed to the desktop.
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    setPage(page);

    // The standard menu offers Back, Reload, Save page and View source, all
    // ways out of the paper; a plain paper needs no menu at all.
    setContextMenuPolicy(Qt::NoContextMenu);

    auto *host = new QuestionHost(this);
    host->setObjectName(QStringLiteral("host"));
    connect(host, &QuestionHost::eventRaised, this, &QuestionView::customEventRaised);
    auto *channel = new QWebChannel(this);
    channel->registerObject(QStringLiteral("host"), host);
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
    QFile source(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!source.open(QIODevice::ReadOnly)) {
        qWarning("Scriptlet1: qwebchannel.js is missing from the Qt resources; "
                 "the question paper cannot raise its event");
        return;
    }
    QWebEngineScript script;
    script.setName(QStringLiteral("qwebchannel"));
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
    QFile file(documentPath);
    QByteArray contents;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "Scriptlet1: cannot read the question paper"
                             << QDir::toNativeSeparators(documentPath) << '-' << file.errorString();
    } else {
        contents = file.readAll();
        if (contents.toPercentEncoding().size() > MaxDataUrlChars) {
            qWarning().noquote() << "Scriptlet1: the question paper"
                                 << QDir::toNativeSeparators(documentPath)
                                 << "is too large to show";
            contents.clear();
        }
    }

    if (contents.isEmpty()) {
        setHtml(QString());
        return;
    }

    // Loading the file's URL would let Chromium judge it by its ".dat" name
    // and offer it as a download. Handing over the bytes as HTML, with the
    // file's own URL as base, renders it and still resolves the figures
    // beside it by their relative names.
    const QUrl documentUrl = QUrl::fromLocalFile(QFileInfo(documentPath).absoluteFilePath());
    setContent(contents, QStringLiteral("text/html;charset=UTF-8"), documentUrl);
}

#include "questionview.moc"
