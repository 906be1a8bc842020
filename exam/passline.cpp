#include "passline.h"

#include <array>

namespace {

// The lowest total of bands 1 to 5, tested from the top; 0 alone is band 6.
constexpr std::array<int, PassLineBand::Count - 1> LowestTotals{100, 80, 60, 40, 1};

} // namespace

std::optional<PassLineBand> PassLineBand::forTotal(int total)
{
    for (std::size_t i = 0; i < LowestTotals.size(); ++i) {
        if (total >= LowestTotals[i])
            return PassLineBand(int(i));
    }
    if (total == 0)
        return PassLineBand(Count - 1);
    return std::nullopt;
}
