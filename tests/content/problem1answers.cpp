// Problem 1 of the paper: every answer recomputed from the problem's data.

#include "paperanswers.h"
#include "rational.h"

#include <QList>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <stdexcept>

namespace {

Int isqrtExact(Int v, bool *ok)
{
    *ok = false;
    if (v < 0)
        return 0;
    Int r = 0;
    while ((r + 1) * (r + 1) <= v)
        ++r;
    *ok = (r * r == v);
    return r;
}

// The rational roots of a*t^2 + b*t + c = 0 (a != 0), smaller first.
QList<Rational> rationalRoots(Int a, Int b, Int c)
{
    const Int disc = b * b - 4 * a * c;
    bool square = false;
    const Int s = isqrtExact(disc, &square);
    if (!square)
        return {};
    Rational r1(-b - s, 2 * a), r2(-b + s, 2 * a);
    if (r1 > r2)
        std::swap(r1, r2);
    if (disc == 0)
        return {r1};
    return {r1, r2};
}

bool isPowerOfTwo(Int v) { return v > 0 && (v & (v - 1)) == 0; }

int log2Exact(Int v)
{
    int k = 0;
    while (v > 1) {
        v >>= 1;
        ++k;
    }
    return k;
}

// t = 2^x for a positive rational t that is a power of two; *ok otherwise false.
int exponentOfTwo(const Rational &t, bool *ok)
{
    *ok = false;
    if (t.num <= 0)
        return 0;
    if (t.den == 1 && isPowerOfTwo(t.num)) {
        *ok = true;
        return log2Exact(t.num);
    }
    if (t.num == 1 && isPowerOfTwo(t.den)) {
        *ok = true;
        return -log2Exact(t.den);
    }
    return 0;
}

QString str(Int v) { return QString::number(v); }

// (1) 2^(2x+1) - 5*2^x + 2 = 0: with t = 2^x, 2t^2 - 5t + 2 = 0; the positive x.
QString item1()
{
    const Int lead = 2;   // 2^(2x+1) = 2 * (2^x)^2
    const Int mid = -5;
    const Int constant = 2;
    QList<int> positive;
    for (const Rational &t : rationalRoots(lead, mid, constant)) {
        bool ok = false;
        const int x = exponentOfTwo(t, &ok);
        if (ok && x > 0)
            positive.append(x);
    }
    return positive.size() == 1 ? str(positive.first()) : QString();
}

// (1) log2 x + log2 (x - 28) = 7: x(x - 28) = 2^7 with x > 28.
QString item2()
{
    const Int shift = 28;
    const Int rhs = Int(1) << 7;
    QList<Int> valid;
    for (const Rational &x : rationalRoots(1, -shift, -rhs)) {
        if (x.isInteger() && x.num > 0 && x.num - shift > 0)
            valid.append(x.num);
    }
    return valid.size() == 1 ? str(valid.first()) : QString();
}

// (2) a_1 = -3, a_(n+1) = 2 a_n + 2.
Int sequenceTerm(int n)
{
    Int a = -3;
    for (int k = 1; k < n; ++k)
        a = 2 * a + 2;
    return a;
}

QString item3() { return str(sequenceTerm(9)); }

QString item4()
{
    const Int bound = -2000;
    for (int n = 1; n < 64; ++n) {
        if (sequenceTerm(n) < bound)
            return str(n);
    }
    return QString();
}

// (3) f(x) = x^3 + b x^2 - 9x + c has a local minimum -19 at x = 3.
struct Cubic
{
    Int b = 0;
    Int c = 0;
    bool ok = false;
};

Cubic solveCubic()
{
    const Int linear = -9;
    const Int minAt = 3;
    const Int minValue = -19;
    Cubic f;
    // f'(3) = 3*3^2 + 2b*3 + linear = 0
    const Int rest = 3 * minAt * minAt + linear;
    if (rest % (2 * minAt) != 0)
        return f;
    f.b = -rest / (2 * minAt);
    // f''(3) = 6*3 + 2b must be positive for a minimum
    if (6 * minAt + 2 * f.b <= 0)
        return f;
    f.c = minValue - (minAt * minAt * minAt + f.b * minAt * minAt + linear * minAt);
    f.ok = true;
    return f;
}

// The local maximum (x, f(x)) of the cubic, from the roots of f'(x) = 3x^2 + 2bx - 9.
bool localMaximum(Int *atX, Int *value)
{
    const Cubic f = solveCubic();
    if (!f.ok)
        return false;
    const Int linear = -9;
    for (const Rational &x : rationalRoots(3, 2 * f.b, linear)) {
        if (!x.isInteger())
            continue;
        const Int v = x.num;
        if (6 * v + 2 * f.b < 0) {  // f''(x) < 0
            *atX = v;
            *value = v * v * v + f.b * v * v + linear * v + f.c;
            return true;
        }
    }
    return false;
}

QString item5()
{
    Int x = 0, v = 0;
    return localMaximum(&x, &v) ? str(x) : QString();
}

QString item6()
{
    Int x = 0, v = 0;
    return localMaximum(&x, &v) ? str(v) : QString();
}

// (4) Four-digit integers with distinct digits from 0..6, leading digit not 0.
QList<int> fourDigitNumbers()
{
    QList<int> list;
    for (int a = 1; a <= 6; ++a)
        for (int b = 0; b <= 6; ++b)
            for (int c = 0; c <= 6; ++c)
                for (int d = 0; d <= 6; ++d) {
                    if (a == b || a == c || a == d || b == c || b == d || c == d)
                        continue;
                    list.append(((a * 10 + b) * 10 + c) * 10 + d);
                }
    std::sort(list.begin(), list.end());
    return list;
}

QString rankOf(int number)
{
    const QList<int> list = fourDigitNumbers();
    const int i = list.indexOf(number);
    return i < 0 ? QString() : str(i + 1);
}

QString item10()
{
    const QList<int> list = fourDigitNumbers();
    return str(std::count_if(list.begin(), list.end(), [](int v) { return v < 6000; }));
}

} // namespace

QMap<int, QString> problem1Answers()
{
    QMap<int, QString> answers;
    answers.insert(1, item1());
    answers.insert(2, item2());
    answers.insert(3, item3());
    answers.insert(4, item4());
    answers.insert(5, item5());
    answers.insert(6, item6());
    answers.insert(7, rankOf(1205));
    answers.insert(8, rankOf(4315));
    answers.insert(9, rankOf(5214));
    answers.insert(10, item10());
    return answers;
}
