#include "papertabstop.h"

#include "pagenames.h"
#include "programscripts.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWebEnginePage>
#include <QJsonObject>
#include <QWidget>

using namespace Qt::StringLiterals;

PaperTabStop::PaperTabStop(QWebEnginePage *page, std::function<void(bool next)> moveFocus, QObject *parent)
    : QObject(parent)
    , m_page(page)
    , m_moveFocus(std::move(moveFocus))
{
}

void PaperTabStop::watch(QWidget *focusTaker)
{
    focusTaker->removeEventFilter(this);
    focusTaker->installEventFilter(this);
}

bool PaperTabStop::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            m_moveFocus(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return true;
    } else if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Without scrolling, so the page stays where the student left it.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            ProgramScripts::run(m_page, u"focussoundbutton"_s,
                                {{u"buttonId"_s, QString::fromLatin1(PageNames::SoundButton)}});
    }
    return QObject::eventFilter(watched, event);
}
