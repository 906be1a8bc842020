#pragma once

// A small seeded generator for the randomised tests: the same seed gives the
// same cases on every machine and library (unlike the standard distributions),
// so a failure reported with its seed can be run again.

#include <QString>
#include <QtGlobal>

#include <cstdint>

class SeededRandom
{
public:
    explicit SeededRandom(std::uint64_t seed)
        : m_state(seed)
    {
    }

    // splitmix64
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // 0 to n - 1; n > 0.
    int below(int n) { return int(next() % std::uint64_t(n)); }
    // lo to hi, both included.
    qint64 between(qint64 lo, qint64 hi) { return lo + qint64(next() % std::uint64_t(hi - lo + 1)); }
    // True with the chance percent in 100.
    bool chance(int percent) { return below(100) < percent; }

    template<typename Container>
    const auto &pick(const Container &from)
    {
        return from[std::size_t(below(int(std::size(from))))];
    }

private:
    std::uint64_t m_state;
};

// A whole-number setting from the environment, or fallback when it is unset
// or not a number. The randomised tests take their seed and their number of
// cases this way, so a longer run needs no rebuild.
inline qint64 environmentNumber(const char *name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}
