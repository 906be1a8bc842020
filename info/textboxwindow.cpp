#include "textboxwindow.h"

#include "twips.h"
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

    auto *text = new QPlainTextEdit(this);
    text->setObjectName(box.name.toString());
    text->setAccessibleName(accessibleName);
    text->setGeometry(toPixels(box));
    text->setFont(gothicFont(9));
    // Read-only, with a caret that the keys move, so the usual keys
    // (arrows, Page Up and Down, Ctrl+Home and Ctrl+End) scroll as in an editor.
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The documents are laid out line by line; a line never wraps.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setPlainText(document);
    text->setFocus();
}
