// The pass-line band of a total, at every boundary.

#include "passline.h"

#include <QTest>

class TestPassLine : public QObject
{
    Q_OBJECT

private slots:
    void bandOfTotal_data();
    void bandOfTotal();
};

void TestPassLine::bandOfTotal_data()
{
    QTest::addColumn<int>("total");
    // A total above 100, such as 140, still falls in band 1; bands then step down every 20 points
    // (99 to 80 is band 2, 39 to 1 is band 5), a total of exactly 0 has a band of its own (6), and
    // only a negative total has none.
    QTest::addColumn<int>("band"); // 0: none

    QTest::newRow("140") << 140 << 1;
    QTest::newRow("100") << 100 << 1;
    QTest::newRow("99") << 99 << 2;
    QTest::newRow("80") << 80 << 2;
    QTest::newRow("79") << 79 << 3;
    QTest::newRow("60") << 60 << 3;
    QTest::newRow("59") << 59 << 4;
    QTest::newRow("40") << 40 << 4;
    QTest::newRow("39") << 39 << 5;
    QTest::newRow("1") << 1 << 5;
    QTest::newRow("0") << 0 << 6;
    QTest::newRow("below 0") << -1 << 0;
}

void TestPassLine::bandOfTotal()
{
    QFETCH(int, total);
    QFETCH(int, band);

    const std::optional<PassLineBand> found = PassLineBand::forTotal(total);
    // A total with no band is compared as 0, so the "below 0" row passes only when forTotal
    // returns an empty optional.
    QCOMPARE(found ? found->number() : 0, band);
    // The index counts from zero where the number counts from one: band 3 sits at index 2. It is
    // checked only when a band was found.
    if (found)
        QCOMPARE(found->index(), band - 1);
}

QTEST_GUILESS_MAIN(TestPassLine)
#include "tst_passline.moc"
