#include "printable.h"

using namespace Qt::StringLiterals;

namespace {

bool needsEscape(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == u'\\' || c == 0x2028 || c == 0x2029
           || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

} // namespace

QString printable(QStringView text, qsizetype limit, Backslash backslash)
{
    QString out;
    out.reserve(qMin(text.size(), limit) + 8);
    for (qsizetype i = 0; i < text.size();) {
        if (out.size() >= limit) {
            out += u'…';
            break;
        }
        char32_t c = text.at(i).unicode();
        qsizetype length = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            length = 2;
        } else if (text.at(i).isSurrogate()) {
            c = 0xFFFD; // half a pair: not a character at all
        }
        if (c == u'\\')
            out += backslash == Backslash::Escaped ? u"\\\\"_s : u"\\"_s;
        else if (c < 0x100 && needsEscape(c))
            out += u"\\x%1"_s.arg(uint(c), 2, 16, QLatin1Char('0'));
        else if (needsEscape(c))
            out += u"\\u%1"_s.arg(uint(c), 4, 16, QLatin1Char('0'));
        else if (c == 0xFFFD)
            out += QChar(0xFFFD);
        else
            out += text.mid(i, length);
        i += length;
    }
    return out;
}
