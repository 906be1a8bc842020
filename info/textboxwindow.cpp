#include "textboxwindow.h"

#include "twips.h"
#include "controlparts.h"
#include "fonts.h"

#include <QAction>
#include <QPlainTextEdit>

#include <algorithm>

using namespace Qt::StringLiterals;

TextBoxWindow::TextBoxWindow(const QString &name, const QString &caption, const Placement &box,
                             const QString &accessibleName, const QString &document, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    resize(twipsToPixels(ClientWidth), twipsToPixels(ClientHeight));
    // Smaller on a short screen: the text box shrinks with the window and
    // scrolls.
    fitToScreen(this);

    auto *text = m_box = new QPlainTextEdit(this);
    text->setObjectName(box.name.toString());
    text->setAccessibleName(accessibleName);
    m_boxPlace = toPixels(box);
    text->setGeometry(m_boxPlace);
    text->setFont(gothicFont(9));
    // Read-only, with a caret that the keys move, so the usual keys
    // (arrows, Page Up and Down, Ctrl+Home and Ctrl+End) scroll as in an editor.
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The documents are laid out line by line; a line never wraps.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setPlainText(document);
    text->setFocus();

    auto *close = new QAction(this);
    close->setObjectName(u"actClose"_s);
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
}

void TextBoxWindow::describeBox(const QString &description)
{
    m_box->setAccessibleDescription(description);
}

void TextBoxWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize grown = size() - QSize(twipsToPixels(ClientWidth), twipsToPixels(ClientHeight));
    m_box->resize(std::max(m_boxPlace.width() + grown.width(), 0),
                  std::max(m_boxPlace.height() + grown.height(), 0));
}
