#include "textpieces.h"

#include <QTextBoundaryFinder>
#include <QVector>

#include <algorithm>

namespace {

bool breaksLine(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

bool breaksParagraph(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

// Where each line (or paragraph) ends: just after its break, "\r\n" being one.
QVector<int> afterBreaks(const QString &text, bool (*breaks)(QChar))
{
    QVector<int> ends;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        if (!breaks(text.at(i)))
            continue;
        if (text.at(i) == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        ends << i + 1;
    }
    return ends;
}

// The finder's boundaries strictly inside the text, in order. Each step of
// the finder moves forward or gives -1, so the walk ends at the text's end.
QVector<int> finderBoundaries(const QString &text, QTextBoundaryFinder::BoundaryType type, bool wordsOnly)
{
    QVector<int> found;
    const int n = int(text.size());
    QTextBoundaryFinder finder(type, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < n; at = finder.toNextBoundary()) {
        // A word and the run of spaces or signs after it are two pieces; the
        // finder marks where words start and end. Text without spaces between
        // its words (kanji, kana) has no such marks, and each character is
        // taken as a word of its own.
        if (wordsOnly) {
            const bool edgeOfWord = finder.boundaryReasons().testAnyFlags(
                    QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
            if (!edgeOfWord && !text.at(at - 1).isLetter() && !text.at(at).isLetter())
                continue;
        }
        found << int(at);
    }
    return found;
}

// Every place one piece ends and the next starts, 0 and the text's end included.
QVector<int> boundaries(const QString &text, QAccessible::TextBoundaryType boundary)
{
    QVector<int> inside;
    switch (boundary) {
    case QAccessible::CharBoundary:
        inside = finderBoundaries(text, QTextBoundaryFinder::Grapheme, false);
        break;
    case QAccessible::WordBoundary:
        inside = finderBoundaries(text, QTextBoundaryFinder::Word, true);
        break;
    case QAccessible::SentenceBoundary:
        inside = finderBoundaries(text, QTextBoundaryFinder::Sentence, false);
        break;
    case QAccessible::LineBoundary:
        inside = afterBreaks(text, breaksLine);
        break;
    case QAccessible::ParagraphBoundary:
        inside = afterBreaks(text, breaksParagraph);
        break;
    case QAccessible::NoBoundary:
        break;
    }
    QVector<int> all{0};
    for (int at : std::as_const(inside)) {
        if (at > all.last() && at < text.size())
            all << at;
    }
    all << int(text.size());
    return all;
}

} // namespace

TextPiece textPiece(const QString &text, int offset, QAccessible::TextBoundaryType boundary,
                    PieceWhere where)
{
    const int n = int(text.size());
    if (n == 0)
        return {};
    if (boundary == QAccessible::NoBoundary)
        return where == PieceWhere::At ? TextPiece{0, n} : TextPiece{};

    offset = offset == -1 ? n : std::clamp(offset, 0, n);
    const QVector<int> edges = boundaries(text, boundary);
    const int pieces = int(edges.size()) - 1;
    // The piece holding offset; at the end, the last piece, or for a
    // character the empty place after the last.
    int at = int(std::upper_bound(edges.cbegin(), edges.cend(), offset) - edges.cbegin()) - 1;
    if (offset == n)
        at = boundary == QAccessible::CharBoundary ? pieces : pieces - 1;

    int wanted = at;
    if (where == PieceWhere::Before)
        wanted = at - 1;
    else if (where == PieceWhere::After)
        wanted = at + 1;
    if (wanted < 0 || wanted >= pieces)
        return {};
    return {edges.at(wanted), edges.at(wanted + 1)};
}
