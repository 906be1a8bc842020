#include "textboxwindow.h"

#include "examlayout.h"
#include "fonts.h"

#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

TextBoxWindow::TextBoxWindow(const QString &name, const QString &caption, const Placement &box,
                             const QString &accessibleName, const QString &document, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    resize(twipsToPixels(ClientWidth), twipsToPixels(ClientHeight));

    m_box = new QPlainTextEdit(this);
    m_box->setObjectName(box.name.toString());
    m_box->setAccessibleName(accessibleName);
    m_box->setGeometry(toPixels(box));
    m_box->setFont(gothicFont(9));
    // Read-only, with a caret that the keys move, so the usual keys
    // (arrows, Page Up and Down, Ctrl+Home and Ctrl+End) scroll as in an editor.
    m_box->setReadOnly(true);
    m_box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The documents are laid out line by line; a line never wraps.
    m_box->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_box->setPlainText(document);
    m_box->setFocus();
}
