// Problem 5 of the paper: every answer worked out again from the table of
// the ten students' scores, in exact rational arithmetic.

#include "paperanswers.h"
#include "rational.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <stdexcept>

namespace {

// The scores of students 1 to 10, as the problem's table lists them.
QList<Int> scores() { return {44, 27, 49, 38, 46, 33, 50, 42, 36, 45}; }

QList<Int> ascending()
{
    QList<Int> v = scores();
    std::sort(v.begin(), v.end());
    return v;
}

Rational median(const QList<Int> &sortedValues)
{
    const qsizetype n = sortedValues.size();
    if (n == 0)
        throw std::domain_error("no data");
    if (n % 2 == 1)
        return Rational(sortedValues.at(n / 2));
    return Rational(sortedValues.at(n / 2 - 1) + sortedValues.at(n / 2), 2);
}

Rational mean(const QList<Int> &v) { return Rational(std::accumulate(v.begin(), v.end(), Int(0)), v.size()); }

Rational variance(const QList<Int> &v)
{
    const Rational m = mean(v);
    Rational sum;
    for (Int x : v) {
        const Rational d = Rational(x) - m;
        sum = sum + d * d;
    }
    return sum / Rational(v.size());
}

std::optional<Int> exactRoot(Int v)
{
    if (v < 0)
        return std::nullopt;
    Int r = 0;
    while ((r + 1) * (r + 1) <= v)
        ++r;
    if (r * r != v)
        return std::nullopt;
    return r;
}

// The square root of a rational when it is rational.
std::optional<Rational> exactRoot(const Rational &q)
{
    const auto n = exactRoot(q.num), d = exactRoot(q.den);
    if (!n || !d)
        return std::nullopt;
    return Rational(*n, *d);
}

// Lower and upper halves of the sorted data (the middle value, if any, in neither).
QList<Int> lowerHalf(const QList<Int> &s) { return s.mid(0, s.size() / 2); }
QList<Int> upperHalf(const QList<Int> &s) { return s.mid((s.size() + 1) / 2); }

// The values of the options ① … ⑩; the standard deviation only when rational.
QList<std::optional<Rational>> optionValues()
{
    const QList<Int> s = ascending();
    const Rational q1 = median(lowerHalf(s)), q3 = median(upperHalf(s));
    return {
        median(s),                        // ① 中央値
        mean(s),                          // ② 平均値
        Rational(s.first()),                 // ③ 最小値
        Rational(s.last() - s.first()),      // ④ 範囲
        variance(s),                      // ⑤ 分散
        exactRoot(variance(s)),           // ⑥ 標準偏差
        q3 - q1,                          // ⑦ 四分位範囲
        q1,                               // ⑧ 第1四分位数
        q3,                               // ⑨ 第3四分位数
        Rational(s.last()),                  // ⑩ 最大値
    };
}

// The option whose value is the one a blank defines; all of them if not one.
QString optionFor(const Rational &defined)
{
    const auto values = optionValues();
    QStringList fitting;
    for (int i = 0; i < values.size(); ++i) {
        if (values.at(i) && *values.at(i) == defined)
            fitting << QString::number(i + 1);
    }
    return fitting.size() == 1 ? fitting.first() : fitting.join(u'/');
}

// The middle one of an odd number of sorted values.
Rational middleOf(const QList<Int> &sortedValues)
{
    if (sortedValues.size() % 2 == 0)
        throw std::domain_error("no single middle value");
    return Rational(sortedValues.at(sortedValues.size() / 2));
}

QString asWhole(const std::optional<Rational> &q)
{
    if (!q || q->den != 1)
        return QStringLiteral("(not a whole number)");
    return QString::number(q->num);
}

// (1) ア: the sum of the ten scores divided by 10.
QString item31() { const QList<Int> v = scores(); return optionFor(Rational(std::accumulate(v.begin(), v.end(), Int(0)), 10)); }

// (1) イ: the middle one of the lowest 5 scores.
QString item32() { return optionFor(middleOf(ascending().mid(0, 5))); }

// (1) ウ: the mean of the two scores in the middle (5th and 6th).
QString item33()
{
    const QList<Int> s = ascending();
    return optionFor(Rational(s.at(4) + s.at(5), 2));
}

// (1) エ: the middle one of the highest 5 scores.
QString item34() { return optionFor(middleOf(ascending().mid(5, 5))); }

// (2) The values of イ and エ.
QString item35() { return asWhole(middleOf(ascending().mid(0, 5))); }
QString item36() { return asWhole(middleOf(ascending().mid(5, 5))); }

// (3) The standard deviation.
QString item37() { return asWhole(exactRoot(variance(scores()))); }

// (3) Students whose score differs from the mean by more than the standard
// deviation: (x - mean)^2 > variance.
QString item38()
{
    const QList<Int> v = scores();
    const Rational m = mean(v), var = variance(v);
    int count = 0;
    for (Int x : v) {
        const Rational d = Rational(x) - m;
        if (var < d * d)
            ++count;
    }
    return QString::number(count);
}

// (3) Students whose score is above イ and below エ.
QString item39()
{
    const QList<Int> s = ascending();
    const Rational low = middleOf(s.mid(0, 5)), high = middleOf(s.mid(5, 5));
    int count = 0;
    for (Int x : scores()) {
        if (low < Rational(x) && Rational(x) < high)
            ++count;
    }
    return QString::number(count);
}

} // namespace

QMap<int, QString> problem5Answers()
{
    QMap<int, QString> answers;
    try {
        answers.insert(31, item31());
        answers.insert(32, item32());
        answers.insert(33, item33());
        answers.insert(34, item34());
        answers.insert(35, item35());
        answers.insert(36, item36());
        answers.insert(37, item37());
        answers.insert(38, item38());
        answers.insert(39, item39());
    } catch (const std::exception &e) {
        for (int item = 31; item <= 39; ++item)
            answers.insert(item, QString::fromLatin1(e.what()));
    }
    return answers;
}
