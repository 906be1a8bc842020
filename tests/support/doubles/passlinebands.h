#pragma once

// A pass-line band by its number, for tests that open a window of each: the
// band the program finds for some total, as a score reaches it.

#include "passline.h"

#include <QtGlobal>

// n from 1 (the best) to PassLineBand::Count.
inline PassLineBand passLineBand(int n)
{
    for (int total = 0; total <= 1000; ++total) {
        const std::optional<PassLineBand> band = PassLineBand::forTotal(total);
        if (band && band->number() == n)
            return *band;
    }
    qFatal("no total is in pass-line band %d", n);
}
