#include "fonts.h"

#include "troublelog.h"

#include <QFontDatabase>
#include <QStringList>

using namespace Qt::StringLiterals;

bool japaneseFontInstalled()
{
    return !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
}

QFont gothicFont(qreal pointSize, bool bold)
{
    static const bool checked = [] {
        if (!japaneseFontInstalled()) {
            TroubleLog(u"frmMavo"_s)
                    .report(u"fonts"_s, u"no Japanese font is installed, so every label and the question paper "
                                        "show empty boxes; install the package %1"_s.arg(
                                                QString::fromLatin1(JapaneseFontPackage)));
        }
        return true;
    }();
    Q_UNUSED(checked);
    QFont font;
    font.setFamilies({u"ＭＳ ゴシック"_s, u"IPAGothic"_s});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
