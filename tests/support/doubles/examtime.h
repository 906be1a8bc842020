#pragma once

// The tests' wall clock starts here: 2027-01-15 10:15:00 UTC, a whole
// minute, so second s of it is Minute0 + s.

#include <QtGlobal>

constexpr qint64 Minute0 = 1'800'000'000 - 1'800'000'000 % 60;
