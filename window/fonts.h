#pragma once

// The program's two faces. Each asks for the Windows face first and falls
// back to the IPA face of the same metrics (a full-width character is two
// half-width cells), so columns aligned with full-width spaces line up.

#include <QFont>

// "ＭＳ ゴシック", fixed pitch.
QFont gothicFont(qreal pointSize, bool bold = false);
// "ＭＳ Ｐゴシック", proportional.
QFont proportionalGothicFont(qreal pointSize, bool bold = false);
