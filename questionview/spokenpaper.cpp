#include "spokenpaper.h"

#include "programscripts.h"
#include "spokenpaperscript.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

SpokenPaper::SpokenPaper(QWebEngineView *view, std::function<void()> built)
    : QObject(view)
    , m_view(view)
    , m_built(std::move(built))
{
    setObjectName(u"spokenPaper"_s);
    connect(view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (ok && m_text)
            readPaper();
    });
    QAccessible::installActivationObserver(this);
    if (QAccessible::isActive())
        build();
}

SpokenPaper::~SpokenPaper()
{
    QAccessible::removeActivationObserver(this);
    delete m_text;
}

void SpokenPaper::accessibilityActiveChanged(bool active)
{
    // A screen reader that starts later finds the paper's words at once.
    if (active && !m_text) {
        build();
        if (m_text)
            m_built();
        readPaper();
    }
}

void SpokenPaper::build()
{
    QWidget *place = m_view->parentWidget();
    if (!place)
        return;
    m_text = new QPlainTextEdit(place);
    m_text->setObjectName(u"txt問題文"_s);
    m_text->setAccessibleName(u"問題文"_s);
    // Read-only with a caret the keys move, as the help's text box: the
    // screen reader reads the line the caret comes to. One paragraph a line.
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setGeometry(m_view->geometry());
    m_text->stackUnder(m_view);
    if (!m_view->isHidden())
        m_text->show();
    m_view->installEventFilter(this);
}

QWidget *SpokenPaper::textBox() const
{
    return m_text;
}

bool SpokenPaper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && m_text) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            m_text->setGeometry(m_view->geometry());
            break;
        case QEvent::ShowToParent:
            m_text->show();
            break;
        case QEvent::HideToParent:
            m_text->hide();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void SpokenPaper::readPaper()
{
    ProgramScripts::run(
            m_view->page(), QString::fromLatin1(SpokenPaperScript::Name), SpokenPaperScript::parameters(),
            [self = QPointer<SpokenPaper>(this)](const QVariant &read) {
                // Null while the paper's document is not the one loaded.
                if (!self || !self->m_text || read.typeId() != QMetaType::QString)
                    return;
                QString words = read.toString();
                if (words.size() > SpokenPaperScript::MaxCharacters)
                    words = words.left(SpokenPaperScript::MaxCharacters) + u'\n' + SpokenPaperScript::cutNote();
                // The same words again (the paper shown again) leave the
                // caret where the student was reading.
                if (words != self->m_shown) {
                    self->m_shown = words;
                    self->m_text->setPlainText(words);
                }
            });
}

void SpokenPaper::readAgain()
{
    if (m_text)
        readPaper();
}
