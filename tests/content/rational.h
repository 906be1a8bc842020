#pragma once

// Exact rational numbers for working the paper's problems again: 64-bit
// numerator and denominator, always in lowest terms with a positive
// denominator. Sums go through the lcm of the denominators and products
// cancel first, so long runs of halvings stay within range; anything that
// would still overflow throws rather than give a wrong answer.

#include <cstdint>
#include <numeric>
#include <stdexcept>

using Int = std::int64_t;

inline Int checkedMul(Int a, Int b)
{
    Int r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        throw std::overflow_error("rational arithmetic overflow");
    return r;
}

inline Int checkedAdd(Int a, Int b)
{
    Int r = 0;
    if (__builtin_add_overflow(a, b, &r))
        throw std::overflow_error("rational arithmetic overflow");
    return r;
}

inline Int absolute(Int v)
{
    return v < 0 ? -v : v;
}

struct Rational
{
    Int num = 0;
    Int den = 1;

    Rational() = default;
    Rational(Int n, Int d = 1)
        : num(n)
        , den(d)
    {
        if (den == 0)
            throw std::domain_error("zero denominator");
        if (den < 0) {
            num = -num;
            den = -den;
        }
        const Int g = std::gcd(absolute(num), den);
        if (g > 1) {
            num /= g;
            den /= g;
        }
    }

    int sign() const { return num > 0 ? 1 : (num < 0 ? -1 : 0); }
    bool isInteger() const { return den == 1; }
};

inline Rational operator+(const Rational &a, const Rational &b)
{
    const Int l = std::lcm(a.den, b.den);
    return Rational(checkedAdd(checkedMul(a.num, l / a.den), checkedMul(b.num, l / b.den)), l);
}

inline Rational operator-(const Rational &a)
{
    return Rational(-a.num, a.den);
}

inline Rational operator-(const Rational &a, const Rational &b)
{
    return a + (-b);
}

inline Rational operator*(const Rational &a, const Rational &b)
{
    const Int g1 = std::gcd(absolute(a.num), b.den);
    const Int g2 = std::gcd(absolute(b.num), a.den);
    return Rational(checkedMul(a.num / (g1 ? g1 : 1), b.num / (g2 ? g2 : 1)),
                    checkedMul(a.den / (g2 ? g2 : 1), b.den / (g1 ? g1 : 1)));
}

inline Rational operator/(const Rational &a, const Rational &b)
{
    return a * Rational(b.den, b.num);
}

inline bool operator==(const Rational &a, const Rational &b)
{
    return a.num == b.num && a.den == b.den;
}
inline bool operator!=(const Rational &a, const Rational &b) { return !(a == b); }
inline bool operator<(const Rational &a, const Rational &b) { return (a - b).sign() < 0; }
inline bool operator>(const Rational &a, const Rational &b) { return b < a; }
inline bool operator<=(const Rational &a, const Rational &b) { return !(b < a); }
inline bool operator>=(const Rational &a, const Rational &b) { return !(a < b); }

inline Rational abs(const Rational &a)
{
    return Rational(absolute(a.num), a.den);
}
