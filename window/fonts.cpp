#include "fonts.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QFont gothicFont(qreal pointSize, bool bold)
{
    QFont font;
    font.setFamilies({u"ＭＳ ゴシック"_s, u"IPAGothic"_s});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
