// Problem 2: points on a number line, P1 = 0, P2 = 2, P(n+2) the midpoint
// of P(n)P(n+1). Every answer is worked out again from these data with exact
// rational arithmetic.

#include "paperanswers.h"
#include "rational.h"

#include <QVector>

#include <cstdint>
#include <numeric>

namespace {

// The problem's own data.
const qint64 kStartP1 = 0;            // coordinate of P1
const qint64 kStartP2 = 2;            // coordinate of P2
const qint64 kAlphaNum = 4;           // y(n) = x(n) - 4/3
const qint64 kAlphaDen = 3;
const qint64 kDistanceNum = 4;        // |x(n) - 4/3| = 4 / (K * C^(n-1))
const int kAskedTerm = 8;             // x(8)
const int kAskedNearTerm = 3;         // x(3)
const qint64 kDecimalScale = 1000;    // three decimals kept, the rest cut off
const int kTerms = 40;                // terms examined (denominators stay below 2^39)

QString fracString(const Rational &q, bool numerator)
{
    return QString::number(numerator ? q.num : q.den);
}

// x[1..kTerms]; x[0] unused.
QVector<Rational> coordinates()
{
    QVector<Rational> x(kTerms + 2);
    x[1] = Rational(kStartP1);
    x[2] = Rational(kStartP2);
    for (int n = 1; n + 2 <= kTerms + 1; ++n)
        x[n + 2] = (x[n] + x[n + 1]) / 2;
    return x;
}

// The value of e(n+1) + e(n)/2, if it is the same for every n examined.
QString constantOfHalfSum(const QVector<Rational> &e)
{
    const Rational first = e[2] + e[1] / 2;
    for (int n = 1; n + 1 <= kTerms; ++n) {
        if (e[n + 1] + e[n] / 2 != first || first.den != 1)
            return QStringLiteral("?");
    }
    return QString::number(first.num);
}

// floor(q * scale) for q >= 0 or q < 0.
qint64 floorScaled(const Rational &q, qint64 scale)
{
    const qint64 p = q.num * scale;
    qint64 f = p / q.den;
    if (p % q.den != 0 && p < 0)
        --f;
    return f;
}

} // namespace

QMap<int, QString> problem2Answers()
{
    QMap<int, QString> a;
    const QVector<Rational> x = coordinates();

    // (1) x(3), the constant x(n+1) + x(n)/2, x(8) in lowest terms.
    const Rational x3 = x[kAskedNearTerm];
    a.insert(11, x3.den == 1 ? QString::number(x3.num) : QStringLiteral("?"));
    a.insert(12, constantOfHalfSum(x));
    const Rational x8 = x[kAskedTerm];
    a.insert(13, fracString(x8, true));
    a.insert(14, fracString(x8, false));

    // (2) y(n) = x(n) - 4/3: the constant y(n+1) + y(n)/2.
    const Rational alpha(kAlphaNum, kAlphaDen);
    QVector<Rational> y(kTerms + 2);
    for (int n = 1; n <= kTerms; ++n)
        y[n] = x[n] - alpha;
    a.insert(15, constantOfHalfSum(y));

    // Item 16: the one option that holds for every n examined.
    bool holds[5] = {false, true, true, true, true};
    for (int n = 1; n + 1 <= kTerms; ++n) {
        const bool odd = n % 2 == 1;
        if (!(x[n] < alpha))
            holds[1] = false;
        if (!(x[n] < x[n + 1] && x[n + 1] < alpha))
            holds[2] = false;
        if (!(odd ? x[n] < alpha : x[n] > alpha))
            holds[3] = false;
        if (!(odd ? x[n] > alpha : x[n] < alpha))
            holds[4] = false;
    }
    int chosen = 0;
    for (int k = 1; k <= 4; ++k) {
        if (holds[k])
            chosen = chosen == 0 ? k : -1;
    }
    a.insert(16, chosen > 0 ? QString::number(chosen) : QStringLiteral("?"));

    // Items 17, 18: the digits K, C with |x(n) - 4/3| * K * C^(n-1) = 4 for all n.
    QString kDigit = QStringLiteral("?");
    QString cDigit = QStringLiteral("?");
    int found = 0;
    for (qint64 k = 1; k <= 9; ++k) {
        for (qint64 c = 1; c <= 9; ++c) {
            bool ok = true;
            qint64 power = 1; // c^(n-1)
            for (int n = 1; n <= 12 && ok; ++n) {
                ok = abs(y[n]) * Rational(k * power) == Rational(kDistanceNum);
                power *= c;
            }
            if (ok) {
                ++found;
                kDigit = QString::number(k);
                cDigit = QString::number(c);
            }
        }
    }
    if (found != 1)
        kDigit = cDigit = QStringLiteral("?");
    a.insert(17, kDigit);
    a.insert(18, cDigit);

    // (3) c(n) = x(n) cut after the third decimal, kept as floor(1000 x(n)).
    QVector<qint64> cut(kTerms + 1);
    for (int n = 1; n <= kTerms; ++n)
        cut[n] = floorScaled(x[n], kDecimalScale);
    const qint64 settled = cut[kTerms];
    int first = kTerms;
    while (first > 1 && cut[first - 1] == settled)
        --first;
    // ... and no earlier term reaches that value either.
    for (int n = 1; n < first; ++n) {
        if (cut[n] == settled)
            first = -1;
    }
    // The paper prints "1." before the three cells.
    if (settled / kDecimalScale == 1 && first > 0) {
        a.insert(19, QStringLiteral("%1").arg(settled % kDecimalScale, 3, 10, QLatin1Char('0')));
        a.insert(20, QString::number(first));
    } else {
        a.insert(19, QStringLiteral("?"));
        a.insert(20, QStringLiteral("?"));
    }
    return a;
}
