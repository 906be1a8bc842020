#pragma once

// Which pass-line window a score belongs to.

#include <QString>

#include <optional>

// The score label's text to a pass-line window number: 100 and more is 1,
// 80 to 99 is 2, 60 to 79 is 3, 40 to 59 is 4, 1 to 39 is 5, 0 is 6. Empty
// text (not scored since Start), or text that is not a number, is none.
std::optional<int> passLineWindowFor(const QString &scoreText);
