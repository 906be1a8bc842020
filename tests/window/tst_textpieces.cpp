// The pieces of a text a screen reader asks for: the right piece at, before
// and after every offset, for every kind of piece, ending at the end of the
// text where Qt 6.4's own answer never ends.

#include "textpieces.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)
Q_DECLARE_METATYPE(PieceWhere)

namespace {

const QList<QAccessible::TextBoundaryType> EveryKind{
        QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

QString said(const QString &text, TextPiece piece)
{
    return piece.start < 0 ? u"(none)"_s : text.mid(piece.start, piece.end - piece.start);
}

} // namespace

class TestTextPieces : public QObject
{
    Q_OBJECT

private slots:
    void piece_data();
    void piece();
    void piecesFollowEachOther_data();
    void piecesFollowEachOther();
};

void TestTextPieces::piece_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QAccessible::TextBoundaryType>("kind");
    QTest::addColumn<PieceWhere>("where");
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("start");

    const auto row = [](const char *name, const QString &text, int offset, QAccessible::TextBoundaryType kind,
                        PieceWhere where, const QString &piece, int start) {
        QTest::newRow(name) << text << offset << kind << where << piece << start;
    };
    using W = PieceWhere;
    // The end of an answer, where Qt's own loop never ends.
    row("word at the end of 31", u"31"_s, 2, QAccessible::WordBoundary, W::At, u"31"_s, 0);
    row("word at -1 (the end) of 31", u"31"_s, -1, QAccessible::WordBoundary, W::At, u"31"_s, 0);
    row("sentence at the end of 31", u"31"_s, 2, QAccessible::SentenceBoundary, W::At, u"31"_s, 0);
    row("word after the end of 31: none", u"31"_s, 2, QAccessible::WordBoundary, W::After, u"(none)"_s, -1);
    // The answer read back whole with the caret at its end.
    row("line at the caret after -83", u"-83"_s, 3, QAccessible::LineBoundary, W::At, u"-83"_s, 0);
    row("line at the 3 of -83", u"-83"_s, 2, QAccessible::LineBoundary, W::At, u"-83"_s, 0);
    row("line at the end of 1", u"1"_s, 1, QAccessible::LineBoundary, W::At, u"1"_s, 0);
    row("paragraph at the end of 1", u"1"_s, 1, QAccessible::ParagraphBoundary, W::At, u"1"_s, 0);
    row("no line before a single line", u"-83"_s, 3, QAccessible::LineBoundary, W::Before, u"(none)"_s, -1);
    // Characters.
    row("no character at the end", u"-83"_s, 3, QAccessible::CharBoundary, W::At, u"(none)"_s, -1);
    row("the last character comes before the end", u"-83"_s, 3, QAccessible::CharBoundary, W::Before,
        u"3"_s, 2);
    row("character after the sign", u"-83"_s, 0, QAccessible::CharBoundary, W::After, u"8"_s, 1);
    row("full-width letter", u"ＡＧＣ"_s, 1, QAccessible::CharBoundary, W::At, u"Ｇ"_s, 1);
    row("a character outside the BMP is one", u"a😀b"_s, 1, QAccessible::CharBoundary, W::At, u"😀"_s, 1);
    row("after a character outside the BMP", u"a😀b"_s, 1, QAccessible::CharBoundary, W::After, u"b"_s, 3);
    // Words.
    row("the sign is a piece before the number", u"-83"_s, 0, QAccessible::WordBoundary, W::At, u"-"_s, 0);
    row("the number after the sign", u"-83"_s, 0, QAccessible::WordBoundary, W::After, u"83"_s, 1);
    row("full-width letters are one word", u"ＡＧＣ"_s, 3, QAccessible::WordBoundary, W::At, u"ＡＧＣ"_s, 0);
    row("x = -83 です: the number", u"x = -83 です"_s, 6, QAccessible::WordBoundary, W::At, u"83"_s, 5);
    row("x = -83 です: signs between words", u"x = -83 です"_s, 2, QAccessible::WordBoundary, W::At,
        u" = -"_s, 1);
    row("x = -83 です: before the signs", u"x = -83 です"_s, 3, QAccessible::WordBoundary, W::Before, u"x"_s,
        0);
    row("x = -83 です: kana at the end", u"x = -83 です"_s, 10, QAccessible::WordBoundary, W::At, u"す"_s, 9);
    row("x = -83 です: kana before the last", u"x = -83 です"_s, 10, QAccessible::WordBoundary, W::Before,
        u"で"_s, 8);
    row("words of kanji, one a character", u"問題文"_s, 1, QAccessible::WordBoundary, W::At, u"題"_s, 1);
    // Sentences, lines and paragraphs.
    row("second Japanese sentence", u"問題文です。次の文。"_s, 7, QAccessible::SentenceBoundary, W::At,
        u"次の文。"_s, 6);
    row("first sentence before the second", u"問題文です。次の文。"_s, 9, QAccessible::SentenceBoundary,
        W::Before, u"問題文です。"_s, 0);
    row("line with its break", u"一行目\n二行目"_s, 1, QAccessible::LineBoundary, W::At, u"一行目\n"_s, 0);
    row("line after", u"一行目\n二行目"_s, 1, QAccessible::LineBoundary, W::After, u"二行目"_s, 4);
    row("last line at the end", u"一行目\n二行目"_s, 7, QAccessible::LineBoundary, W::At, u"二行目"_s, 4);
    row("\\r\\n is one break", u"a\r\nb"_s, 0, QAccessible::LineBoundary, W::At, u"a\r\n"_s, 0);
    row("a line separator does not end a paragraph", u"a\u2028b"_s, 0, QAccessible::ParagraphBoundary,
        W::At, u"a\u2028b"_s, 0);
    row("a line separator ends a line", u"a\u2028b"_s, 0, QAccessible::LineBoundary, W::At, u"a\u2028"_s, 0);
    // The whole text.
    row("no boundary: the whole text", u"x = -83 です"_s, 4, QAccessible::NoBoundary, W::At,
        u"x = -83 です"_s, 0);
    row("no boundary: nothing before", u"x = -83 です"_s, 4, QAccessible::NoBoundary, W::Before, u"(none)"_s, -1);
    // Offsets outside the text and the empty text.
    row("offset past the end is the end", u"31"_s, 7, QAccessible::WordBoundary, W::At, u"31"_s, 0);
    row("offset before the start is the start", u"-83"_s, -5, QAccessible::CharBoundary, W::At, u"-"_s, 0);
    row("empty text: no word", QString(), 0, QAccessible::WordBoundary, W::At, u"(none)"_s, -1);
    row("empty text: no whole text", QString(), -1, QAccessible::NoBoundary, W::At, u"(none)"_s, -1);
}

void TestTextPieces::piece()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(QAccessible::TextBoundaryType, kind);
    QFETCH(PieceWhere, where);
    QFETCH(QString, piece);
    QFETCH(int, start);

    const TextPiece found = textPiece(text, offset, kind, where);
    QCOMPARE(said(text, found), piece);
    QCOMPARE(found.start, start);
}

void TestTextPieces::piecesFollowEachOther_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("1") << u"1"_s;
    QTest::newRow("31") << u"31"_s;
    QTest::newRow("-83") << u"-83"_s;
    QTest::newRow("full-width letters") << u"ＡＧＣ"_s;
    QTest::newRow("mixed") << u"x = -83 です"_s;
    QTest::newRow("spaces only") << u"   "_s;
    QTest::newRow("two lines, two sentences") << u"答えは 3 です。次も\n二行目。 "_s;
    QTest::newRow("a character outside the BMP") << u"😀a😀"_s;
}

// At every offset, and just outside the text, each kind's pieces lie in the
// text, the one before ends where the one at starts, the one after starts
// where it ends, and walking from piece to piece reads the whole text.
void TestTextPieces::piecesFollowEachOther()
{
    QFETCH(QString, text);
    const int n = int(text.size());
    for (QAccessible::TextBoundaryType kind : EveryKind) {
        const QByteArray where = "kind " + QByteArray::number(int(kind));
        for (int offset = -1; offset <= n + 1; ++offset) {
            const TextPiece before = textPiece(text, offset, kind, PieceWhere::Before);
            const TextPiece at = textPiece(text, offset, kind, PieceWhere::At);
            const TextPiece after = textPiece(text, offset, kind, PieceWhere::After);
            for (TextPiece p : {before, at, after}) {
                QVERIFY2(p == TextPiece{} || (0 <= p.start && p.start < p.end && p.end <= n),
                         where + " offset " + QByteArray::number(offset));
            }
            if (at != TextPiece{}) {
                const int inside = offset == -1 ? n : std::clamp(offset, 0, n);
                QVERIFY2(at.start <= inside && (inside < at.end || inside == n), where);
                QVERIFY2(before == TextPiece{} || before.end == at.start, where);
                QVERIFY2(after == TextPiece{} || after.start == at.end, where);
            }
        }
        if (n == 0)
            continue;
        QString walked;
        for (TextPiece p = textPiece(text, 0, kind, PieceWhere::At); p != TextPiece{};
             p = textPiece(text, p.start, kind, PieceWhere::After))
            walked += text.mid(p.start, p.end - p.start);
        QCOMPARE(walked, text);
    }
}

QTEST_GUILESS_MAIN(TestTextPieces)
#include "tst_textpieces.moc"
