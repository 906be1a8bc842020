#include "fonts.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

QFont withFamilies(const QStringList &families, qreal pointSize, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

QFont gothicFont(qreal pointSize, bool bold)
{
    return withFamilies({u"ＭＳ ゴシック"_s, u"IPAGothic"_s}, pointSize, bold);
}

QFont proportionalGothicFont(qreal pointSize, bool bold)
{
    return withFamilies({u"ＭＳ Ｐゴシック"_s, u"IPAPGothic"_s}, pointSize, bold);
}
