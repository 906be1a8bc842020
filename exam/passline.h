#pragma once

// Which of the six pass-line windows a total belongs to. A band is made only
// from a total, so its index always lies inside an array of Count elements,
// in every build.

#include <optional>

class PassLineBand
{
public:
    static constexpr int Count = 6;

    // 100 and more is band 1, 80 to 99 band 2, 60 to 79 band 3, 40 to 59 band
    // 4, 1 to 39 band 5, 0 band 6; a negative total, which the marking never
    // gives, has none.
    static std::optional<PassLineBand> forTotal(int total);

    // 1 to Count: frm合格ライン<n>.
    int number() const { return m_index + 1; }
    // 0 to Count - 1.
    int index() const { return m_index; }

    bool operator==(PassLineBand other) const { return m_index == other.m_index; }
    bool operator!=(PassLineBand other) const { return m_index != other.m_index; }

private:
    explicit constexpr PassLineBand(int index)
        : m_index(index)
    {
    }

    int m_index;
};
