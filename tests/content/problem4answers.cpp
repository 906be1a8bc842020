// Problem 4 of the paper: every answer worked out again from figure 2's
// coordinates (figure 2's data, the file the figure is drawn from) and the
// lengths the problem states, in exact rational arithmetic. The same data
// must draw what the text asks the student to look at, and the picture must
// show it.

#include "figuredata.h"
#include "paperanswers.h"
#include "rational.h"

#include <QJsonArray>
#include <QList>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

struct Point
{
    Rational x, y;
};

Point operator-(const Point &p, const Point &q) { return {p.x - q.x, p.y - q.y}; }
Rational dot(const Point &u, const Point &v) { return u.x * v.x + u.y * v.y; }
Rational cross(const Point &u, const Point &v) { return u.x * v.y - u.y * v.x; }
Rational norm2(const Point &u) { return dot(u, u); }

// Figure 2: the points as drawn, with G still to be found.
struct Figure
{
    QMap<QChar, Point> at;

    Point p(QChar name) const { return at.value(name); }
    Rational len2(QChar a, QChar b) const { return norm2(p(a) - p(b)); }
    Rational len2(const QString &seg) const { return len2(seg.at(0), seg.at(1)); }
    bool collinear(QChar a, QChar b, QChar c) const
    {
        return cross(p(b) - p(a), p(c) - p(a)).sign() == 0;
    }
    // cos^2 of the angle at o between rays o->a and o->b, and the sign of its cosine.
    Rational cos2(QChar a, QChar o, QChar b) const
    {
        const Point u = p(a) - p(o), v = p(b) - p(o);
        const Rational d = dot(u, v);
        return d * d / (norm2(u) * norm2(v));
    }
    int cosSign(QChar a, QChar o, QChar b) const { return dot(p(a) - p(o), p(b) - p(o)).sign(); }
    bool sameAngle(const QString &first, const QString &second) const
    {
        return cosSign(first[0], first[1], first[2]) == cosSign(second[0], second[1], second[2])
            && cos2(first[0], first[1], first[2]) == cos2(second[0], second[1], second[2]);
    }
};

// The points A to F as figure 2's data places them, and G where side BC
// meets side DF (both parameters in [0, 1]). Throws when the data lacks a
// point or the sides do not cross.
Figure figure2(const QJsonObject &data)
{
    Figure f;
    const QJsonObject points = data.value(u"points"_s).toObject();
    for (QChar name : u"ABCDEF"_s) {
        const QJsonArray xy = points.value(QString(name)).toArray();
        if (xy.size() != 2)
            throw std::invalid_argument("figure 2 has no point " + QString(name).toStdString());
        f.at.insert(name, {exactNumber(xy.at(0)), exactNumber(xy.at(1))});
    }

    const Point b = f.p(u'B'), r = f.p(u'C') - b;
    const Point d = f.p(u'D'), s = f.p(u'F') - d;
    const Rational den = cross(r, s);
    if (den.sign() == 0)
        throw std::domain_error("BC and DF are parallel");
    const Rational t = cross(d - b, s) / den;
    const Rational u = cross(d - b, r) / den;
    const Rational zero(0), one(1);
    if (t < zero || one < t || u < zero || one < u)
        throw std::domain_error("BC and DF do not cross");
    f.at.insert(u'G', {b.x + t * r.x, b.y + t * r.y});
    return f;
}

// What the problem's text says about the figure, checked on the coordinates:
// one entry for each statement that does not hold.
QStringList textDisagreements(const Figure &f)
{
    QStringList wrong;
    if (f.len2(u"BG"_s) != Rational(8 * 8) || f.len2(u"GC"_s) != Rational(5 * 5)
        || f.len2(u"CA"_s) != Rational(65) || f.len2(u"AB"_s) != Rational(4 * 65))
        wrong << u"the lengths are not BG = 8, GC = 5, CA = sqrt 65, AB = 2 sqrt 65"_s;
    // B, D, C, F on one circle: chords BC and DF cross at G with GB*GC = GD*GF.
    if (f.len2(u"GB"_s) * f.len2(u"GC"_s) != f.len2(u"GD"_s) * f.len2(u"GF"_s))
        wrong << u"B, D, C, F are not on one circle"_s;
    if (!f.sameAngle(u"AGD"_s, u"DGB"_s))
        wrong << u"DF does not bisect angle AGB"_s;
    return wrong;
}

QString sorted(QString name)
{
    std::sort(name.begin(), name.end());
    return name;
}

QStringList allSegments()
{
    const QString names = QStringLiteral("ABCDEFG");
    QStringList segs;
    for (int i = 0; i < names.size(); ++i) {
        for (int j = i + 1; j < names.size(); ++j)
            segs << QString(names.at(i)) + names.at(j);
    }
    return segs;
}

// The one segment whose squared length is len2, or all of them joined.
QString segmentOfLength(const Figure &f, const Rational &len2)
{
    QStringList found;
    for (const QString &seg : allSegments()) {
        if (f.len2(seg) == len2)
            found << sorted(seg);
    }
    return found.size() == 1 ? found.first() : found.join(u'/');
}

// (1) BD : FC = [26] : GC.
QString item26(const Figure &f)
{
    return segmentOfLength(f, f.len2(u"GC"_s) * f.len2(u"BD"_s) / f.len2(u"FC"_s));
}

// (1) BF : DC = [27] : GC.
QString item27(const Figure &f)
{
    return segmentOfLength(f, f.len2(u"GC"_s) * f.len2(u"BF"_s) / f.len2(u"DC"_s));
}

// (2) The options, each an equality of two angles; the one that holds.
QString item28(const Figure &f)
{
    const QList<QPair<QString, QString>> options = {
        {u"BAG"_s, u"GAC"_s},   // ①
        {u"ABC"_s, u"ACB"_s},   // ②
        {u"BAG"_s, u"ACB"_s},   // ③
        {u"ABC"_s, u"CAG"_s},   // ④
    };
    QStringList holding;
    for (int i = 0; i < options.size(); ++i) {
        if (f.sameAngle(options.at(i).first, options.at(i).second))
            holding << QString::number(i + 1);
    }
    return holding.size() == 1 ? holding.first() : holding.join(u'/');
}

// (2) BAC ~ [29] with the vertices in this order, other than BAC itself.
QString item29(const Figure &f)
{
    const QString names = QStringLiteral("ABCDEFG");
    const Rational ba = f.len2(u"BA"_s), ac = f.len2(u"AC"_s), cb = f.len2(u"CB"_s);
    QStringList found;
    for (QChar x : names) {
        for (QChar y : names) {
            for (QChar z : names) {
                if (x == y || y == z || z == x || f.collinear(x, y, z))
                    continue;
                const QString tri = QString(x) + y + z;
                if (tri == u"BAC"_s)
                    continue;
                const Rational k = f.len2(x, y) / ba;
                if (f.len2(y, z) == k * ac && f.len2(z, x) == k * cb)
                    found << tri;
            }
        }
    }
    return found.size() == 1 ? found.first() : found.join(u'/');
}

// (3) The angles at G of size 90 deg - (1/2) angle BAC, other than BGD.
// theta = 90 - alpha/2 with 0 < alpha < 180 means: theta acute and
// cos(2 theta) = -cos(alpha), i.e. 1 - 2 cos^2(theta) = cos(alpha).
QString item30(const Figure &f)
{
    const Point ab = f.p(u'B') - f.p(u'A'), ac = f.p(u'C') - f.p(u'A');
    const Rational cosAlphaNum = dot(ab, ac);              // cos(alpha) = num / sqrt(|AB|^2 |AC|^2)
    const Rational lengths = norm2(ab) * norm2(ac);
    const QString names = QStringLiteral("ABCDEF");
    QStringList found;   // one name per angle: the end letters in alphabetical order
    for (int i = 0; i < names.size(); ++i) {
        for (int j = i + 1; j < names.size(); ++j) {
            const QChar x = names.at(i), y = names.at(j);
            if (f.collinear(x, u'G', y) || f.cosSign(x, u'G', y) <= 0)
                continue;
            const Rational lhs = Rational(1) - Rational(2) * f.cos2(x, u'G', y);
            if (lhs.sign() != cosAlphaNum.sign() || lhs * lhs * lengths != cosAlphaNum * cosAlphaNum)
                continue;
            const QString angle = QString(x) + u'G' + y;
            if (angle != u"BGD"_s)
                found << angle;
        }
    }
    return found.size() == 2 ? found.first() : found.join(u'/');
}

} // namespace

QMap<int, QString> problem4Answers()
{
    QMap<int, QString> answers;
    try {
        const Figure f = figure2(figureData(u"figure2"_s));
        const QStringList wrong = textDisagreements(f);
        if (!wrong.isEmpty()) {
            for (int item = 26; item <= 30; ++item)
                answers.insert(item, u"(figure 2 and the text disagree: "_s + wrong.join(u"; "_s) + u')');
            return answers;
        }
        answers.insert(26, item26(f));
        answers.insert(27, item27(f));
        answers.insert(28, item28(f));
        answers.insert(29, item29(f));
        answers.insert(30, item30(f));
    } catch (const std::exception &e) {
        for (int item = 26; item <= 30; ++item)
            answers.insert(item, QString::fromLatin1(e.what()));
    }
    return answers;
}

namespace {

// The lines figure 2 must draw, by style, each named by its end points in
// alphabetical order: the two triangles, the segment AG the text calls
// dashed, and the four segments the similar triangles of (1) are made of.
const QMap<QString, QStringList> NeededLines = {
    {u"solid"_s, {u"AB"_s, u"AC"_s, u"BC"_s, u"DE"_s, u"DF"_s, u"EF"_s}},
    {u"dashed"_s, {u"AG"_s}},
    {u"thin"_s, {u"BD"_s, u"BF"_s, u"CD"_s, u"CF"_s}},
};

// The circle through B, D, C, F that (1) reasons with.
const QString OnCircle = u"BDCF"_s;

struct Circle
{
    Point centre;
    Rational radius2;
    QString line;
};

} // namespace

QStringList figure2Disagreements(const QJsonObject &data, const QImage &picture)
{
    QStringList errors;
    Figure f;
    try {
        f = figure2(data);
    } catch (const std::exception &e) {
        return {QString::fromLatin1(e.what())};
    }
    errors << textDisagreements(f);

    // G as the data places it (the script draws it there) is where BC meets DF.
    Point listedG;
    try {
        const QJsonArray g = data.value(u"points"_s).toObject().value(u"G"_s).toArray();
        listedG = {exactNumber(g.at(0)), exactNumber(g.at(1))};
        if (listedG.x != f.p(u'G').x || listedG.y != f.p(u'G').y)
            errors << u"G is not where BC meets DF"_s;
    } catch (const std::exception &e) {
        errors << u"G: "_s + QString::fromLatin1(e.what());
    }

    // The lines, style by style, against what the text talks about.
    const QJsonObject lines = data.value(u"lines"_s).toObject();
    for (const QString &style : lines.keys()) {
        if (!NeededLines.contains(style))
            errors << u"lines: unknown style \"%1\""_s.arg(style);
    }
    for (auto it = NeededLines.cbegin(); it != NeededLines.cend(); ++it) {
        QStringList drawn;
        for (const QJsonValue &seg : lines.value(it.key()).toArray())
            drawn << sorted(seg.toString());
        std::sort(drawn.begin(), drawn.end());
        if (drawn != it.value()) {
            errors << u"%1 lines: the data draws [%2], the text needs [%3]"_s.arg(
                it.key(), drawn.join(u' '), it.value().join(u' '));
        }
    }

    // The circle: exactly one, thin, through B, D, C, F.
    QList<Circle> circles;
    for (const QJsonValue &value : data.value(u"circles"_s).toArray()) {
        const QJsonObject c = value.toObject();
        try {
            const QJsonArray centre = c.value(u"centre"_s).toArray();
            circles.append({{exactNumber(centre.at(0)), exactNumber(centre.at(1))},
                            exactNumber(c.value(u"radius_squared"_s)), c.value(u"line"_s).toString()});
        } catch (const std::exception &e) {
            errors << u"circle: "_s + QString::fromLatin1(e.what());
        }
    }
    if (circles.size() != 1) {
        errors << u"circles: %1 drawn, the text needs the one through B, D, C, F"_s.arg(circles.size());
    } else {
        const Circle &c = circles.first();
        if (c.line != u"thin"_s)
            errors << u"circle: drawn \"%1\", the text calls it a thin line"_s.arg(c.line);
        for (QChar name : OnCircle) {
            if (norm2(f.p(name) - c.centre) != c.radius2)
                errors << u"circle: %1 is not on it"_s.arg(name);
        }
    }

    // The picture: ink at every point, along every line and round the circle.
    if (picture.isNull()) {
        errors << u"picture: cannot be read"_s;
        return errors;
    }
    const QJsonArray size = data.value(u"size"_s).toArray();
    if (picture.size() != QSize(size.at(0).toInt(), size.at(1).toInt()))
        errors << u"picture: %1 x %2, not the size the data gives"_s.arg(picture.width()).arg(picture.height());
    const QJsonObject pixels = data.value(u"pixels"_s).toObject();
    const QJsonArray origin = pixels.value(u"origin"_s).toArray();
    const double unit = pixels.value(u"unit"_s).toDouble();
    const auto toPixels = [&](double x, double y) {
        return QPointF(origin.at(0).toDouble() + unit * x, origin.at(1).toDouble() - unit * y);
    };
    const auto real = [](const Rational &r) { return double(r.num) / double(r.den); };
    const auto pixelOf = [&](QChar name) { return toPixels(real(f.p(name).x), real(f.p(name).y)); };

    for (auto it = f.at.cbegin(); it != f.at.cend(); ++it) {
        if (!inkAt(picture, pixelOf(it.key())))
            errors << u"picture: no dot at %1"_s.arg(it.key());
    }
    for (const QString &style : lines.keys()) {
        for (const QJsonValue &value : lines.value(style).toArray()) {
            const QString seg = value.toString();
            if (seg.size() != 2 || !f.at.contains(seg.at(0)) || !f.at.contains(seg.at(1))) {
                errors << u"%1 lines: \"%2\" is not a segment between two points"_s.arg(style, seg);
                continue;
            }
            const QPointF a = pixelOf(seg.at(0)), b = pixelOf(seg.at(1));
            const int steps = std::max(1, int(std::ceil(QLineF(a, b).length())));
            int inked = 0;
            for (int i = 0; i <= steps; ++i)
                inked += inkAt(picture, a + (b - a) * i / steps) ? 1 : 0;
            // A dashed line has gaps; any other line is unbroken.
            const bool drawn = style == u"dashed"_s ? 2 * inked >= steps + 1 : inked == steps + 1;
            if (!drawn)
                errors << u"picture: %1 is not drawn (%2 of %3 samples)"_s.arg(seg).arg(inked).arg(steps + 1);
        }
    }
    for (const Circle &c : circles) {
        const QPointF centre = toPixels(real(c.centre.x), real(c.centre.y));
        const double radius = std::sqrt(real(c.radius2)) * unit;
        for (int degree = 0; degree < 360; degree += 5) {
            const double angle = degree * M_PI / 180;
            if (!inkAt(picture, centre + radius * QPointF(std::cos(angle), std::sin(angle)))) {
                errors << u"picture: the circle is not drawn at %1 degrees"_s.arg(degree);
                break;
            }
        }
    }
    return errors;
}
