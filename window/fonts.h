#pragma once

// The program's face: asks for the Windows face first and falls back to the
// IPA face of the same metrics (a full-width character is two half-width
// cells), so columns aligned with full-width spaces line up. Any other
// Japanese face fontconfig knows stands in where neither is installed; with
// none at all every label and the paper would be empty boxes, so the first
// face asked for says so once on standard error, naming the package to
// install.

#include <QFont>
#include <QString>

// The Debian package of the IPA face.
inline constexpr char JapaneseFontPackage[] = "fonts-ipafont-gothic";

// "ＭＳ ゴシック", fixed pitch.
QFont gothicFont(qreal pointSize, bool bold = false);

// Whether any installed face writes Japanese (fontconfig's word).
bool japaneseFontInstalled();
