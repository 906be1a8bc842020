#pragma once

// Which pass-line window a score belongs to.

#include <optional>

// A score to a pass-line window number: 100 and more is 1, 80 to 99 is 2, 60
// to 79 is 3, 40 to 59 is 4, 1 to 39 is 5, 0 is 6. Anything else (below 0,
// between 0 and 1, not a number) is none; the marking never gives such a score.
std::optional<int> passLineWindowFor(double score);
