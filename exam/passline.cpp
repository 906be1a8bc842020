#include "passline.h"

#include <array>

namespace {

struct Band
{
    double lowest; // inclusive
    int window;
};

// Tested from the top; the first band whose lower bound the score reaches wins.
constexpr std::array<Band, 5> Bands{{
    {100, 1},
    {80, 2},
    {60, 3},
    {40, 4},
    {1, 5},
}};
constexpr int ZeroScoreWindow = 6;

} // namespace

std::optional<int> passLineWindowFor(double score)
{
    for (const Band &band : Bands) {
        if (score >= band.lowest)
            return band.window;
    }
    if (score == 0)
        return ZeroScoreWindow;
    return std::nullopt;
}
