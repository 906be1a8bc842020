#pragma once

// An item's number as the paper, the answer tabs and the controls' names give
// it: 1 to 39 (Text(n), pctマル(n), the n-th answer tab). Tables of every item
// hold item n at index n - 1; that conversion is made here and nowhere else.

#include <cstddef>

class ItemNumber
{
public:
    constexpr explicit ItemNumber(int number)
        : m_number(number)
    {
    }
    // The item at index in a table of every item (the answer tabs' order).
    static constexpr ItemNumber atIndex(std::size_t index) { return ItemNumber(int(index) + 1); }

    constexpr int number() const { return m_number; }
    // Its place in a table of every item.
    constexpr std::size_t index() const { return std::size_t(m_number - 1); }

    constexpr bool operator==(ItemNumber other) const { return m_number == other.m_number; }
    constexpr bool operator!=(ItemNumber other) const { return m_number != other.m_number; }
    constexpr bool operator<(ItemNumber other) const { return m_number < other.m_number; }

private:
    int m_number;
};
