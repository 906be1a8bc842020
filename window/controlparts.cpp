#include "controlparts.h"

#include "twips.h"

#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

QLabel *makeLabel(QWidget *parent, QStringView name, const QString &caption, const QRect &place)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name.toString());
    label->setGeometry(place);
    return label;
}

QLabel *makeLabel(QWidget *parent, const Placement &place, const QString &caption)
{
    return makeLabel(parent, place.name, caption, toPixels(place));
}

QLabel *makePictureBox(QWidget *parent, const Placement &place, const QPixmap &picture)
{
    QLabel *box = makeLabel(parent, place, QString());
    box->setPixmap(picture);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return box;
}

void makeOpaque(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QString arrayElement(QStringView array, int index)
{
    return u"%1(%2)"_s.arg(array).arg(index);
}

void fitToScreen(QWidget *window)
{
    const QSize free = window->screen()->availableGeometry().size();
    if (free.expandedTo(window->size()) == free)
        return;
    const QSize room = free - QSize(FrameRoom, TitleBarRoom + FrameRoom);
    window->resize(window->size().boundedTo(room).expandedTo(window->minimumSize()));
}

void centreOnScreen(QWidget *window)
{
    fitToScreen(window);
    const QRect free = window->screen()->availableGeometry();
    QRect placed = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(), free);
    placed.moveTo(std::max(placed.left(), free.left()), std::max(placed.top(), free.top() + TitleBarRoom));
    window->setGeometry(placed);
}

QIcon programIcon()
{
    QIcon icon(u":/maru.ico"_s);
    icon.addFile(u":/maru@2x.png"_s);
    return icon;
}

QImage finestIconImage(const QString &path, const QSize &size)
{
    QImageReader reader(path);
    QImage finest;
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        const QImage image = reader.read();
        if (image.size() == size)
            finest = image;
    }
    return finest;
}
