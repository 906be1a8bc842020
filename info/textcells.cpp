#include "textcells.h"

#include <QList>

namespace {

bool isSingleByte(char32_t c)
{
    return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F);
}

} // namespace

int halfWidthCells(QStringView text)
{
    int cells = 0;
    for (const char32_t c : text.toUcs4())
        cells += isSingleByte(c) ? 1 : 2;
    return cells;
}

QString padToCell(const QString &text, int cell)
{
    QString padded = text;
    int width = halfWidthCells(text);
    while (width + 2 <= cell) {
        padded += QChar(0x3000);
        width += 2;
    }
    if (width < cell)
        padded += QLatin1Char(' ');
    return padded;
}

CellLine &CellLine::at(int cell, QStringView piece)
{
    Q_ASSERT(halfWidthCells(m_text) <= cell);
    m_text = padToCell(m_text, cell);
    m_text.append(piece);
    return *this;
}
