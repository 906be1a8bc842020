#include "figuredata.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

QString contentPath(const QString &name)
{
    return QStringLiteral(MAVO_CONTENT_DIR "/") + name;
}

// Paper is white; the lightest line the figures draw is a mid grey.
constexpr int InkBelow = 200;

} // namespace

QJsonObject figureData(const QString &figure)
{
    QFile file(contentPath(u"paper/figures.json"_s));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.fileName().toStdString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (document.isNull())
        throw std::runtime_error("figures.json: " + error.errorString().toStdString());
    const QJsonValue value = document.object().value(figure);
    if (!value.isObject())
        throw std::runtime_error("figures.json has no " + figure.toStdString());
    return value.toObject();
}

QImage figurePicture(const QJsonObject &figure)
{
    return QImage(contentPath(figure.value(u"file"_s).toString()), "GIF");
}

Rational exactNumber(const QJsonValue &value)
{
    static const QRegularExpression number(u"^(-?\\d+)(?:/(\\d+))?$"_s);
    const auto match = number.match(value.toString());
    if (!match.hasMatch())
        throw std::invalid_argument("not an exact number: " + value.toString().toStdString());
    bool ok = true;
    const Int num = match.captured(1).toLongLong(&ok);
    const Int den = match.captured(2).isEmpty() ? 1 : match.captured(2).toLongLong(&ok);
    if (!ok || den == 0)
        throw std::invalid_argument("not an exact number: " + value.toString().toStdString());
    return Rational(num, den);
}

bool inkAt(const QImage &picture, QPointF at)
{
    const int x0 = int(std::lround(at.x())), y0 = int(std::lround(at.y()));
    for (int y = y0 - 1; y <= y0 + 1; ++y) {
        for (int x = x0 - 1; x <= x0 + 1; ++x) {
            if (picture.valid(x, y) && qGray(picture.pixel(x, y)) < InkBelow)
                return true;
        }
    }
    return false;
}
