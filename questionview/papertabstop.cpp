#include "papertabstop.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWebEnginePage>
#include <QWebEngineScript>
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
        // In the program's own script world, which the page's scripts cannot
        // reach or change; without scrolling, so the page stays where the
        // student left it.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            m_page->runJavaScript(u"(function () {"
                                  "  var sound = document.getElementById('sound');"
                                  "  if (sound) sound.focus({preventScroll: true});"
                                  "})();"_s,
                                  QWebEngineScript::ApplicationWorld);
    }
    return QObject::eventFilter(watched, event);
}
