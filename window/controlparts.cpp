#include "controlparts.h"

#include "examlayout.h"

#include <QLabel>
#include <QPixmap>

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

QLabel *makePictureBox(QWidget *parent, const Placement &place, const QString &resource)
{
    QLabel *box = makeLabel(parent, place, QString());
    box->setPixmap(QPixmap(resource));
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
