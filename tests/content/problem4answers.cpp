// Problem 4 of the paper: every answer worked out again from figure 2's
// coordinates (the ones content/tools/make_figure2.py draws) and the lengths
// the problem states, in exact rational arithmetic.

#include "paperanswers.h"
#include "rational.h"

#include <QList>
#include <QStringList>

#include <algorithm>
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

Figure figure2()
{
    Figure f;
    f.at.insert(u'A', {Rational(6), Rational(8)});
    f.at.insert(u'B', {Rational(-8), Rational(0)});
    f.at.insert(u'C', {Rational(5), Rational(0)});
    f.at.insert(u'D', {Rational(-7, 2), Rational(7)});
    f.at.insert(u'E', {Rational(11), Rational(3)});
    f.at.insert(u'F', {Rational(16, 7), Rational(-32, 7)});

    // G: where side BC meets side DF; both parameters must lie in [0, 1].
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

// What the problem's text says about the figure, checked on the coordinates.
bool textAgrees(const Figure &f)
{
    const bool lengths = f.len2(u"BG"_s) == Rational(8 * 8) && f.len2(u"GC"_s) == Rational(5 * 5)
        && f.len2(u"CA"_s) == Rational(65) && f.len2(u"AB"_s) == Rational(4 * 65);
    // B, D, C, F on one circle: chords BC and DF cross at G with GB*GC = GD*GF.
    const bool circle = f.len2(u"GB"_s) * f.len2(u"GC"_s) == f.len2(u"GD"_s) * f.len2(u"GF"_s);
    // DF bisects angle AGB.
    const bool bisects = f.sameAngle(u"AGD"_s, u"DGB"_s);
    return lengths && circle && bisects;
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
        const Figure f = figure2();
        if (!textAgrees(f)) {
            for (int item = 26; item <= 30; ++item)
                answers.insert(item, QStringLiteral("(figure 2 and the text disagree)"));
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
