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

// Where p lies seen from origin, in the picture's words (north is up): 左, 右上, ….
QString direction(const Point &origin, const Point &p)
{
    const int dx = (p.x - origin.x).sign(), dy = (p.y - origin.y).sign();
    return QString(dx < 0 ? u"左"_s : dx > 0 ? u"右"_s : QString()) + (dy > 0 ? u"上"_s : dy < 0 ? u"下"_s : QString());
}

// The names of `named` in the order a hand sweeping clockwise round origin
// meets them, starting from the direction of `from` (which it meets first).
QStringList clockwise(const Point &origin, const Point &from, const QMap<QString, Point> &named)
{
    const Point zero{0, 0};
    const Point reference{from.x - origin.x, from.y - origin.y};
    const auto offset = [&](const QString &name) {
        const Point p = named.value(name);
        return Point{p.x - origin.x, p.y - origin.y};
    };
    // 0 from the reference clockwise up to its opposite, 1 from there on.
    const auto half = [&](const Point &v) {
        const int turn = cross(zero, reference, v).sign();
        return turn < 0 || (turn == 0 && dot(zero, reference, v).sign() > 0) ? 0 : 1;
    };
    QStringList order = named.keys();
    std::stable_sort(order.begin(), order.end(), [&](const QString &m, const QString &n) {
        const Point u = offset(m), v = offset(n);
        if (half(u) != half(v))
            return half(u) < half(v);
        return cross(zero, u, v).sign() < 0;
    });
    return order;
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

QStringList descriptionStyleFaults(const QString &description)
{
    QStringList faults;
    // Words as a listener hears them: parted by spaces and punctuation.
    const QStringList words = description.split(QRegularExpression(u"[\\s、。：，．,（）]+"_s), Qt::SkipEmptyParts);
    for (qsizetype k = 1; k < words.size(); ++k) {
        if (words.at(k) == words.at(k - 1))
            faults << u"the word %1 twice in a row"_s.arg(words.at(k));
    }
    const QRegularExpression signed_(u"[−-]\\d"_s);
    for (const auto &match : signed_.globalMatch(description))
        faults << u"a sign before a digit: %1"_s.arg(match.captured());
    const QRegularExpression wide(u"[０-９，．]"_s);
    for (const auto &match : wide.globalMatch(description))
        faults << u"a full-width %1"_s.arg(match.captured());
    return faults;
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

    // Column by column, the pairs of roads each column's north-south roads join.
    QMap<int, QStringList> saidColumns;
    const QRegularExpression column(u"(\\d+) 列目：([^。]*)。"_s);
    const QRegularExpression joins(u"^道 ([A-Z]) と道 ([A-Z])$"_s);
    for (const auto &match : column.globalMatch(description)) {
        QStringList pairs;
        if (match.captured(2) != u"なし"_s) {
            for (const QString &part : match.captured(2).split(u'、')) {
                const auto road = joins.match(part);
                pairs << (road.hasMatch() ? road.captured(1) + road.captured(2) : part);
            }
        }
        saidColumns[match.captured(1).toInt()] = pairs;
    }
    for (int k = 0; k < columns.size(); ++k) {
        if (!saidColumns.contains(k + 1))
            errors << u"column %1: the description does not say which roads it joins"_s.arg(k + 1);
        else
            compare(u"column %1"_s.arg(k + 1), saidColumns.value(k + 1), strings(columns.at(k)), &errors);
    }
    for (const int k : saidColumns.keys()) {
        if (k < 1 || k > columns.size())
            errors << u"column %1: the data has no such column"_s.arg(k);
    }

    // Where the columns, P and the east ends are drawn. The data gives each
    // column one x, so a column's roads line up; the description must say so.
    const QJsonObject pixels = figure1.value(u"pixels"_s).toObject();
    const double firstX = pixels.value(u"first_column_x"_s).toDouble();
    const double step = pixels.value(u"column_step"_s).toDouble();
    if (!description.contains(u"同じ列の南北の道は、南北に延びる 1 本の直線上に並ぶ。"_s))
        errors << u"the description does not say that the roads of a column line up"_s;
    const QStringList p = captured(description, u"P は道 ([A-Z]) の西の端で、1 列目より西にある。"_s, u"where P is"_s, &errors);
    if (!p.isEmpty()) {
        compare(u"the road P is on"_s, p, roads.mid(0, 1), &errors);
        if (pixels.value(u"p_x"_s).toDouble() >= firstX)
            errors << u"P: the description puts it west of column 1, the data draws it at or east of column 1"_s;
    }
    const QStringList ends = captured(description, u"東の端 ([A-Z](?:, [A-Z])*) は、どれも (\\d+) 列目より東にある。"_s,
                                      u"where the east ends are"_s, &errors);
    if (!ends.isEmpty()) {
        compare(u"east ends"_s, names(ends.at(0)), roads, &errors);
        int westOfEnds = 0;
        for (int k = 0; k < columns.size(); ++k) {
            if (firstX + k * step < pixels.value(u"east_x"_s).toDouble())
                ++westOfEnds;
        }
        compare(u"east ends, east of column"_s, {ends.at(1)}, {QString::number(westOfEnds)}, &errors);
    }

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

    // The lines leaving each crossing, clockwise from the left: every drawn
    // segment with the crossing as an end or inside it.
    QMap<QString, QString> styleOf; // segment -> its style's word
    for (const auto &[key, word] : styles) {
        for (const QString &segment : strings(lines.value(key)))
            styleOf.insert(segment, word);
    }
    const auto onSegment = [&](const Point &p, const QString &segment) {
        const Point e = points.value(segment.left(1)), f = points.value(segment.mid(1));
        return cross(e, f, p).sign() == 0 && dot(p, e, f).sign() < 0;
    };
    QStringList crossings;
    for (const QString &name : all) {
        int through = 0;
        for (const QString &segment : styleOf.keys())
            through += onSegment(points.value(name), segment) ? 1 : 0;
        if (through > 1)
            crossings << name;
    }
    const QString directions = u"(左上|右上|左下|右下|左|右|上|下)"_s;
    const QRegularExpression raysSentence(u"([A-Z]) から出る線は (\\d+) 本で、左から時計回りに、(.+?)である。"_s);
    const QRegularExpression ray(u"%1へ ([A-Z]) まで（線分 ([A-Z]{2})( の一部)?、(実線|破線|細い線)）"_s.arg(directions));
    QStringList told;
    for (const auto &sentence : raysSentence.globalMatch(description)) {
        const QString centre = sentence.captured(1);
        told << centre;
        QStringList said;
        for (const auto &m : ray.globalMatch(sentence.captured(3)))
            said << u"%1 %2 %3%4 %5"_s.arg(m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5));
        if (sentence.captured(2).toInt() != said.size())
            errors << u"lines from %1: counted %2, listed %3"_s.arg(centre, sentence.captured(2)).arg(said.size());

        const Point g = points.value(centre);
        QMap<QString, QString> lineTo; // the far end -> the segment and its style
        for (const QString &segment : styleOf.keys()) {
            if (segment.contains(centre))
                lineTo.insert(QString(segment).remove(centre), u"%1 %2"_s.arg(segment, styleOf.value(segment)));
            else if (onSegment(g, segment)) {
                for (const QString &end : {segment.left(1), segment.mid(1)})
                    lineTo.insert(end, u"%1 の一部 %2"_s.arg(segment, styleOf.value(segment)));
            }
        }
        QMap<QString, Point> ends;
        for (const QString &end : lineTo.keys())
            ends.insert(end, points.value(end));
        QStringList data;
        for (const QString &end : clockwise(g, {g.x - 1, g.y}, ends))
            data << u"%1 %2 %3"_s.arg(direction(g, points.value(end)), end, lineTo.value(end));
        compare(u"lines from %1"_s.arg(centre), said, data, &errors);
    }
    compare(u"crossings whose lines are told"_s, sorted(told), crossings, &errors);

    // A and E placed against G and C, which the lines from G leave unsaid.
    const QRegularExpression placed(u"([A-Z]) は ([A-Z] の[左右上下]+(?:、[A-Z] の[左右上下]+)*)にある。"_s);
    QStringList placedPoints;
    for (const auto &match : placed.globalMatch(description)) {
        const QString name = match.captured(1);
        placedPoints << name;
        const QStringList said = match.captured(2).split(u'、');
        QStringList data;
        for (const QString &against : {u"G"_s, u"C"_s})
            data << u"%1 の%2"_s.arg(against, direction(points.value(against), points.value(name)));
        compare(u"where %1 lies"_s.arg(name), said, data, &errors);
    }
    compare(u"points placed against G and C"_s, sorted(placedPoints), {u"A"_s, u"E"_s}, &errors);

    // The angles of each triangle drawn in solid lines: which are obtuse or right.
    const QStringList solid = strings(lines.value(u"solid"_s));
    const auto drawnSolid = [&](const QString &p, const QString &q) {
        return solid.contains(p + q) || solid.contains(q + p);
    };
    QMap<QString, QString> saidAngles, dataAngles;
    const QRegularExpression angles(
        u"三角形 ([A-Z]{3}) は ?(3 つの角がどれも鋭角|角 [A-Z] が(?:鈍角|直角)(?:、角 [A-Z] が(?:鈍角|直角))*)"_s);
    for (const auto &match : angles.globalMatch(description))
        saidAngles.insert(match.captured(1), match.captured(2));
    for (int i = 0; i < all.size(); ++i) {
        for (int j = i + 1; j < all.size(); ++j) {
            for (int k = j + 1; k < all.size(); ++k) {
                const QStringList v = {all.at(i), all.at(j), all.at(k)};
                if (!drawnSolid(v[0], v[1]) || !drawnSolid(v[1], v[2]) || !drawnSolid(v[0], v[2]))
                    continue;
                QStringList wide;
                for (int a = 0; a < 3; ++a) {
                    const Point at = points.value(v[a]);
                    const int sign = dot(at, points.value(v[(a + 1) % 3]), points.value(v[(a + 2) % 3])).sign();
                    if (sign <= 0)
                        wide << u"角 %1 が%2"_s.arg(v[a], sign == 0 ? u"直角"_s : u"鈍角"_s);
                }
                dataAngles.insert(v.join(QString()), wide.isEmpty() ? u"3 つの角がどれも鋭角"_s : wide.join(u'、'));
            }
        }
    }
    QStringList triangles = saidAngles.keys() + dataAngles.keys();
    triangles.removeDuplicates();
    for (const QString &triangle : triangles) {
        compare(u"angles of triangle %1"_s.arg(triangle), {saidAngles.value(triangle)}, {dataAngles.value(triangle)},
                &errors);
    }

    // The circle and the points on it.
    const QJsonArray circles = figure2.value(u"circles"_s).toArray();
    const QRegularExpression circle(
        u"円が 1 つあり、点 ([A-Z](?:, [A-Z])*) を通る。この順は、最も左の ([A-Z]) から時計回りに円周をたどる順である。"_s);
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
        QMap<QString, Point> through;
        QString leftmost;
        for (const QString &name : all) {
            if (dot(o, points.value(name), points.value(name)) != r2)
                continue;
            through.insert(name, points.value(name));
            if (leftmost.isEmpty() || points.value(name).x < points.value(leftmost).x)
                leftmost = name;
        }
        compare(u"points on the circle"_s, sorted(names(match.captured(1))), through.keys(), &errors);
        compare(u"leftmost point on the circle"_s, {match.captured(2)}, {leftmost}, &errors);
        if (!leftmost.isEmpty()) {
            compare(u"order round the circle"_s, names(match.captured(1)),
                    clockwise(o, points.value(leftmost), through), &errors);
        }
    }
    if (count < circles.size())
        errors << u"the description has %1 circles, the data %2"_s.arg(count).arg(circles.size());
    return errors;
}
