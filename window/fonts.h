#pragma once

// The program's face: asks for the Windows face first and falls back to the
// IPA face of the same metrics (a full-width character is two half-width
// cells), so columns aligned with full-width spaces line up.

#include <QFont>

// "ＭＳ ゴシック", fixed pitch.
QFont gothicFont(qreal pointSize, bool bold = false);
