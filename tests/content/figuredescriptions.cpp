#include "figuredescriptions.h"

#include "figuredata.h"

#include <QJsonArray>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

struct Point
{
    Rational x, y;
};

Rational cross(const Point &o, const Point &a, const Point &b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

Rational dot(const Point &o, const Point &a, const Point &b)
{
    return (a.x - o.x) * (b.x - o.x) + (a.y - o.y) * (b.y - o.y);
}

QStringList names(const QString &list)
{
    return list.split(u", "_s, Qt::SkipEmptyParts);
}

QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

QStringList strings(const QJsonValue &array)
{
    QStringList list;
    for (const QJsonValue &v : array.toArray())
        list << v.toString();
    return list;
}

// The captures of the first match of pattern, or an error noted.
QStringList captured(const QString &text, const QString &pattern, const QString &what, QStringList *errors)
{
    const auto match = QRegularExpression(pattern).match(text);
    if (!match.hasMatch()) {
        errors->append(u"the description does not say %1"_s.arg(what));
        return {};
    }
    return match.capturedTexts().mid(1);
}

void compare(const QString &what, const QStringList &said, const QStringList &data, QStringList *errors)
{
    if (said != data)
        errors->append(u"%1: the description says %2, the data %3"_s.arg(what, said.join(u' '), data.join(u' ')));
}

// HTML text as plain text: the references standing for markup characters read.
QString unescaped(QString text)
{
    return text.replace(u"&lt;"_s, u"<"_s)
        .replace(u"&gt;"_s, u">"_s)
        .replace(u"&quot;"_s, u"\""_s)
        .replace(u"&#39;"_s, u"'"_s)
        .replace(u"&amp;"_s, u"&"_s);
}

} // namespace

QString paperFigureDescription(const QString &paper, const QString &figure)
{
    const QString id = u"id=\"%1-description\""_s.arg(figure);
    if (paper.count(id) != 1)
        return {};
    const qsizetype picture = paper.indexOf(u"src=\"%1.gif\""_s.arg(figure));
    const qsizetype closed = picture < 0 ? -1 : paper.indexOf(u"</figure>"_s, picture);
    if (closed < 0)
        return {};
    const QRegularExpression paragraph(
        u"</figure>\n<p class=\"sr\" %1>([^<]*)</p>"_s.arg(QRegularExpression::escape(id)));
    const auto match = paragraph.match(paper, closed, QRegularExpression::NormalMatch,
                                       QRegularExpression::AnchorAtOffsetMatchOption);
    return match.hasMatch() ? unescaped(match.captured(1)) : QString();
}

QStringList figure1DescriptionDisagreements(const QJsonObject &figure1, const QString &description)
{
    QStringList errors;
    const QStringList roads = strings(figure1.value(u"roads"_s));
    const QJsonArray columns = figure1.value(u"columns"_s).toArray();

    const QStringList said = captured(description, u"北から順に((?:道 [A-Z], )*道 [A-Z]) である。"_s,
                                      u"the east-west roads"_s, &errors);
    if (!said.isEmpty())
        compare(u"east-west roads"_s, QString(said.first()).remove(u"道 "_s).split(u", "_s), roads, &errors);

    const QStringList count = captured(description, u"1 列目から (\\d+) 列目までの (\\d+) か所"_s,
                                       u"how many columns"_s, &errors);
    if (!count.isEmpty() && (count.at(0).toInt() != columns.size() || count.at(1).toInt() != columns.size()))
        errors << u"columns: the description counts %1, the data %2"_s.arg(count.at(0)).arg(columns.size());

    // Every pair of roads the description joins, with its columns.
    QMap<QString, QStringList> saidPairs;
    const QRegularExpression pair(u"道 ([A-Z]) と道 ([A-Z]) を結ぶ南北の道は (\\d+) 本で、([\\d, ]+) 列目にある。"_s);
    for (const auto &match : pair.globalMatch(description)) {
        const QString joined = match.captured(1) + match.captured(2);
        const QStringList at = names(match.captured(4));
        if (match.captured(3).toInt() != at.size())
            errors << u"roads %1: counted %2, listed %3"_s.arg(joined, match.captured(3)).arg(at.size());
        saidPairs[joined] = at;
    }

    QMap<QString, QStringList> dataPairs;
    for (int g = 0; g + 1 < roads.size(); ++g) {
        const QString joined = roads.at(g) + roads.at(g + 1);
        QStringList at;
        for (int k = 0; k < columns.size(); ++k) {
            if (strings(columns.at(k)).contains(joined))
                at << QString::number(k + 1);
        }
        dataPairs[joined] = at;
    }
    for (const QString &joined : dataPairs.keys())
        compare(u"north-south roads joining %1"_s.arg(joined), saidPairs.value(joined), dataPairs.value(joined), &errors);
    for (const QString &joined : saidPairs.keys()) {
        if (!dataPairs.contains(joined))
            errors << u"the description joins %1, which are not neighbouring roads of the data"_s.arg(joined);
    }
    return errors;
}

QStringList figure2DescriptionDisagreements(const QJsonObject &figure2, const QString &description)
{
    QStringList errors;
    QMap<QString, Point> points;
    const QJsonObject pointData = figure2.value(u"points"_s).toObject();
    for (auto it = pointData.begin(); it != pointData.end(); ++it) {
        const QJsonArray xy = it.value().toArray();
        points.insert(it.key(), {exactNumber(xy.at(0)), exactNumber(xy.at(1))});
    }
    const QStringList all = points.keys(); // sorted

    const QStringList listed = captured(description, u"点は ([A-Z](?:, [A-Z])*) の (\\d+) 個である。"_s,
                                        u"which points there are"_s, &errors);
    if (!listed.isEmpty()) {
        compare(u"points"_s, names(listed.at(0)), all, &errors);
        if (listed.at(1).toInt() != all.size())
            errors << u"points: counted %1, the data has %2"_s.arg(listed.at(1)).arg(all.size());
    }
    if (!points.contains(u"B"_s) || !points.contains(u"C"_s)) {
        errors << u"the data has no side BC"_s;
        return errors;
    }

    // Sides of the line BC, from the coordinates.
    const Point b = points.value(u"B"_s), c = points.value(u"C"_s);
    QStringList above, below, onBC;
    for (const QString &name : all) {
        const int side = cross(b, c, points.value(name)).sign();
        if (side > 0)
            above << name;
        else if (side < 0)
            below << name;
        else if (name != u"B"_s && name != u"C"_s)
            onBC << name;
    }
    const QStringList saidAbove = captured(description, u"辺 BC より上側にある点は ([A-Z](?:, [A-Z])*) で"_s,
                                           u"which points lie above BC"_s, &errors);
    if (!saidAbove.isEmpty())
        compare(u"points above BC"_s, names(saidAbove.first()), above, &errors);
    const QStringList saidBelow = captured(description, u"辺 BC より下側にある点は ([A-Z](?:, [A-Z])*) である"_s,
                                           u"which points lie below BC"_s, &errors);
    if (!saidBelow.isEmpty())
        compare(u"points below BC"_s, sorted(names(saidBelow.first())), below, &errors);
    const QStringList saidOn = captured(description, u"辺 BC 上の B と C の間に ([A-Z](?:, [A-Z])*) がある"_s,
                                        u"which points lie on BC"_s, &errors);
    if (!saidOn.isEmpty())
        compare(u"points on BC"_s, sorted(names(saidOn.first())), onBC, &errors);

    // Heights above BC and the order from west to east.
    const QStringList high = captured(description, u"高い順に並べると ([A-Z](?:, [A-Z])*) である"_s,
                                      u"the points above BC by height"_s, &errors);
    if (!high.isEmpty()) {
        QStringList byHeight = above;
        std::stable_sort(byHeight.begin(), byHeight.end(), [&](const QString &p, const QString &q) {
            return points.value(p).y > points.value(q).y;
        });
        compare(u"points above BC by height"_s, names(high.first()), byHeight, &errors);
    }
    const QStringList order = captured(description, u"左から右へ順に並べると ([A-Z](?:, [A-Z])*) である"_s,
                                       u"the points from left to right"_s, &errors);
    if (!order.isEmpty()) {
        QStringList westToEast = all;
        std::stable_sort(westToEast.begin(), westToEast.end(), [&](const QString &p, const QString &q) {
            return points.value(p).x < points.value(q).x;
        });
        compare(u"points from left to right"_s, names(order.first()), westToEast, &errors);
    }

    // The segments of each line style.
    const QJsonObject lines = figure2.value(u"lines"_s).toObject();
    const QList<std::pair<QString, QString>> styles = {
        {u"solid"_s, u"実線"_s}, {u"dashed"_s, u"破線"_s}, {u"thin"_s, u"細い線"_s}};
    for (const auto &[key, word] : styles) {
        const QStringList said = captured(description, u"%1は線分 ([A-Z]{2}(?:, [A-Z]{2})*)"_s.arg(word),
                                          u"the %1 lines"_s.arg(key), &errors);
        if (!said.isEmpty())
            compare(u"%1 lines"_s.arg(key), sorted(names(said.first())), sorted(strings(lines.value(key))), &errors);
    }

    // Crossings the description names must be where the segments meet.
    const QRegularExpression crossing(u"([A-Z]) は線分 ([A-Z]{2}) と線分 ([A-Z]{2}) の交点である"_s);
    for (const auto &match : crossing.globalMatch(description)) {
        const Point p = points.value(match.captured(1));
        for (int s = 2; s <= 3; ++s) {
            const QString seg = match.captured(s);
            const Point e = points.value(seg.left(1)), f = points.value(seg.mid(1));
            if (cross(e, f, p).sign() != 0 || dot(p, e, f).sign() >= 0)
                errors << u"%1 is not on the segment %2"_s.arg(match.captured(1), seg);
        }
    }

    // The circle and the points on it.
    const QJsonArray circles = figure2.value(u"circles"_s).toArray();
    const QRegularExpression circle(u"円が 1 つあり、点 ([A-Z](?:, [A-Z])*) を通る"_s);
    const auto saidCircles = circle.globalMatch(description);
    int count = 0;
    for (const auto &match : saidCircles) {
        if (count >= circles.size()) {
            errors << u"the description has more circles than the data"_s;
            break;
        }
        const QJsonObject data = circles.at(count++).toObject();
        const QJsonArray centre = data.value(u"centre"_s).toArray();
        const Point o{exactNumber(centre.at(0)), exactNumber(centre.at(1))};
        const Rational r2 = exactNumber(data.value(u"radius_squared"_s));
        QStringList through;
        for (const QString &name : all) {
            if (dot(o, points.value(name), points.value(name)) == r2)
                through << name;
        }
        compare(u"points on the circle"_s, sorted(names(match.captured(1))), through, &errors);
    }
    if (count < circles.size())
        errors << u"the description has %1 circles, the data %2"_s.arg(count).arg(circles.size());
    return errors;
}
