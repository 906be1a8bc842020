// The pass-line table as the windows display it: 128 lines, every column at
// its half-width cell, aligned with full-width spaces.

#include "passlinedocument.h"
#include "textcells.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QChar FullWidthSpace(0x3000);

// Cuts line at the given cells and returns the pieces without the full-width
// spaces that pad them up to the next cell. cutCleanly is false when a cell
// falls inside a full-width character.
QStringList piecesAtCells(const QString &line, const QList<int> &cells, bool *cutCleanly)
{
    QStringList pieces;
    *cutCleanly = true;
    int start = 0;
    int width = 0;
    int i = 0;
    for (const int cell : cells) {
        while (i < line.size() && width < cell)
            width += halfWidthCells(QStringView(line).mid(i++, 1));
        if (width != cell)
            *cutCleanly = false;
        pieces << line.mid(start, i - start);
        start = i;
    }
    pieces << line.mid(start);
    for (QString &piece : pieces) {
        while (piece.endsWith(FullWidthSpace))
            piece.chop(1);
    }
    return pieces;
}

} // namespace

class TestPassLineDocument : public QObject
{
    Q_OBJECT

private slots:
    void cellsCountFullWidthAsTwo_data();
    void cellsCountFullWidthAsTwo();
    void paddingUsesFullWidthSpaces_data();
    void paddingUsesFullWidthSpaces();
    void shape();
    void columnHeads();
    void entries_data();
    void entries();
};

void TestPassLineDocument::cellsCountFullWidthAsTwo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cells");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("half-width letter and space") << u"B "_s << 2;
    QTest::newRow("full-width letter") << u"Ｂ"_s << 2;
    QTest::newRow("full-width space U+3000") << u"　"_s << 2;
    QTest::newRow("kanji and kana") << u"学部名から"_s << 10;
    QTest::newRow("horizontal bar U+2015") << u"―"_s << 2;
    QTest::newRow("roman numeral one U+2160") << u"Ⅰ"_s << 2;
    QTest::newRow("full-width digits, stop and percent") << u"８０．３％"_s << 10;
    QTest::newRow("half-width katakana") << u"ｱｲｳ"_s << 3;
    QTest::newRow("mixed widths") << u"数ⅡB、"_s << 7;
}

void TestPassLineDocument::cellsCountFullWidthAsTwo()
{
    QFETCH(QString, text);
    QFETCH(int, cells);
    QCOMPARE(halfWidthCells(text), cells);
}

void TestPassLineDocument::paddingUsesFullWidthSpaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("padded");
    QTest::newRow("even gap") << u"法"_s << 8 << u"法　　　"_s;
    QTest::newRow("odd gap ends in one half-width space") << u"B"_s << 6 << u"B　　 "_s;
    QTest::newRow("already at the cell") << u"学部"_s << 4 << u"学部"_s;
    QTest::newRow("past the cell stays as it is") << u"学部名"_s << 4 << u"学部名"_s;
}

void TestPassLineDocument::paddingUsesFullWidthSpaces()
{
    QFETCH(QString, text);
    QFETCH(int, cell);
    QFETCH(QString, padded);
    QCOMPARE(padToCell(text, cell), padded);
}

void TestPassLineDocument::shape()
{
    const QStringList lines = PassLineDocument::lines();
    QCOMPARE(lines.size(), 128);

    // Line 1 is the widest; every column is padded with full-width spaces,
    // so the document holds no half-width space at all.
    QCOMPARE(halfWidthCells(lines.first()), 124);
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        QVERIFY2(halfWidthCells(line) <= 124, qPrintable(u"line %1 is too wide"_s.arg(i + 1)));
        QVERIFY2(!line.contains(u' '), qPrintable(u"line %1 holds a half-width space"_s.arg(i + 1)));
        QVERIFY2(!line.contains(u'\t'), qPrintable(u"line %1 holds a tab"_s.arg(i + 1)));
    }
    // An empty line after the heads and after every entry.
    QVERIFY(lines.at(1).isEmpty());
    for (int entry = 0; entry < 21; ++entry)
        QVERIFY2(lines.at(2 + entry * 6 + 5).isEmpty(), qPrintable(u"entry %1"_s.arg(entry + 1)));
}

void TestPassLineDocument::columnHeads()
{
    bool clean = false;
    const QStringList heads = piecesAtCells(PassLineDocument::lines().first(), {2, 20, 38, 100}, &clean);
    QVERIFY(clean);
    QCOMPARE(heads, (QStringList{QString(), u"旧帝国大学"_s, u"学部名"_s, u"受験科目"_s,
                                 u"合格ライン（１科目平均）"_s}));
}

void TestPassLineDocument::entries_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("university"); // empty after the university's first faculty
    QTest::addColumn<QString>("faculty");
    QTest::addColumn<QString>("history");
    QTest::addColumn<QString>("maths");
    QTest::addColumn<QString>("science");
    QTest::addColumn<QString>("passLine");

    const QString h1 = u"地歴　―　世B、日B、地理Bから１つ"_s;
    const QString h2 = u"地歴・公民　―　世B、日B、地理B、現社、政経、倫理から１つ"_s;
    const QString h3 = u"地歴・公民　―　計９科目から１つ"_s;
    const QString h4 = u"地歴・公民　―　世B、日B、地理B、現社から１つ"_s;
    const QString h5 = u"地歴・公民　―　世B、日B、地理A、地理B、現社、政経、倫理から１つ"_s;
    const QString m1 = u"数　―　数ⅠAは必須、数ⅡB、工、簿、情報から１つ"_s;
    const QString m2 = u"数　―　数Ⅰ、数ⅠAから１つ、数ⅡB、工、簿、情報から１つ"_s;
    const QString m3 = u"数　―　数ⅠA必須、数ⅡB、工、簿、情報から１つ"_s;
    const QString m4 = u"数　―　数ⅠA、数ⅡB"_s;
    const QString s1 = u"理　―　物B、化B、生B、地学Bから１つ"_s;
    const QString s2 = u"理　―　物B、生Bから１つ、化B、地学Bから１つ"_s;
    const QString s3 = u"理　―　物B、生B、化Bから１つ"_s;
    const QString s4 = u"理　―　総理、物B、化B、生B、地学Bから１つ"_s;
    const QString s5 = u"理　―　総理、物B、化Bから１つ"_s;
    const QString s6 = u"理　―　総理、物B、化B、生Bから１つ"_s;
    const QString s7 = u"理　―　物B、化B"_s;

    int entry = 0;
    const auto row = [&](const QString &university, const QString &faculty, const QString &history,
                         const QString &maths, const QString &science, const QString &passLine) {
        const QString named = university.isEmpty() ? u"(same university)"_s : university;
        QTest::addRow("%d %s %s", entry + 1, qPrintable(named), qPrintable(faculty))
                << entry << university << faculty << history << maths << science << passLine;
        ++entry;
    };
    row(u"北海道"_s, u"法"_s, h1, m1, s1, u"８０．３％"_s);
    row({}, u"工"_s, h2, m1, s1, u"８１．５％"_s);
    row({}, u"医"_s, h2, m1, s2, u"９１．７％"_s);
    row(u"東北"_s, u"法"_s, h1, m1, s1, u"８６．９％"_s);
    row({}, u"工"_s, h3, m1, s1, u"８５．０％"_s);
    row({}, u"医"_s, h4, m1, s3, u"９２．９％"_s);
    row(u"東京"_s, u"法"_s, h3, m1, s1, u"９２．１％"_s);
    row({}, u"工"_s, h3, m1, s1, u"９２．５％"_s);
    row({}, u"医"_s, h3, m1, s1, u"９６．０％"_s);
    row(u"名古屋"_s, u"法"_s, h2, m2, s4, u"８５．５％"_s);
    row({}, u"工"_s, h3, m2, s5, u"８７．０％"_s);
    row({}, u"医"_s, h2, m3, s6, u"９３．４％"_s);
    row(u"京都"_s, u"法"_s, h1, m4, s7, u"８９．２％"_s);
    row({}, u"工"_s, h1, m1, s1, u"８９．４％"_s);
    row({}, u"医"_s, h5, m1, s1, u"９５．０％"_s);
    row(u"大阪"_s, u"法"_s, h2, m3, s4, u"８８．１％"_s);
    row({}, u"工"_s, h3, m1, s4, u"８８．１％"_s);
    row({}, u"医"_s, h3, m1, s1, u"９３．５％"_s);
    row(u"九州"_s, u"法"_s, h4, m3, s4, u"８６．７％"_s);
    row({}, u"工"_s, h4, m3, s4, u"８４．０％"_s);
    row({}, u"医"_s, h4, m3, s4, u"９４．０％"_s);
}

void TestPassLineDocument::entries()
{
    QFETCH(int, entry);
    QFETCH(QString, university);
    QFETCH(QString, faculty);
    QFETCH(QString, history);
    QFETCH(QString, maths);
    QFETCH(QString, science);
    QFETCH(QString, passLine);

    const QStringList lines = PassLineDocument::lines().mid(2 + entry * 6, 6);
    bool clean = false;

    // University at cell 4, faculty at 22, the Japanese-language line at 34,
    // the pass line at cells 110 to 119.
    const QStringList first = piecesAtCells(lines.at(0), {4, 22, 34, 110}, &clean);
    QVERIFY(clean);
    QCOMPARE(first, (QStringList{QString(), university, faculty, u"国　―　国語Ⅰ・Ⅱ"_s, passLine}));
    QCOMPARE(halfWidthCells(lines.at(0)), 120);

    // The other subject lines at cell 34, then an empty line.
    const QStringList subjects{history, maths, science, u"外"_s};
    for (int i = 0; i < subjects.size(); ++i) {
        const QStringList pieces = piecesAtCells(lines.at(1 + i), {34}, &clean);
        QVERIFY(clean);
        QCOMPARE(pieces, (QStringList{QString(), subjects.at(i)}));
    }
    QCOMPARE(lines.at(5), QString());
}

QTEST_GUILESS_MAIN(TestPassLineDocument)
#include "tst_passlinedocument.moc"
