#include "figuredescriptions.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

QString figureDescription(Figure figure)
{
    QFile data(u":/figuredescriptions.json"_s);
    if (!data.open(QIODevice::ReadOnly))
        return QString();
    const QJsonObject figures = QJsonDocument::fromJson(data.readAll()).object();
    return figures.value(figure == Figure::One ? u"figure1"_s : u"figure2"_s).toString();
}
