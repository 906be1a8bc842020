// What the paper check finds wrong with a paper's bytes, read a megabyte at
// a time as the view reads it: a character that straddles two pieces is
// whole, one cut off by the end of the file is not.

#include "papercheck.h"

#include <QBuffer>
#include <QTest>

using namespace Qt::StringLiterals;

class TestPaperCheck : public QObject
{
    Q_OBJECT

private slots:
    void problemsFound_data();
    void problemsFound();
};

namespace {

constexpr qsizetype Piece = 1 << 20;

// Markup, then filler, then bytes starting at offset; then a closing tag.
QByteArray paperWith(const QByteArray &bytes, qsizetype offset)
{
    const QByteArray open = "<p>";
    return open + QByteArray(offset - open.size(), 'x') + bytes + "</p>\n";
}

} // namespace

void TestPaperCheck::problemsFound_data()
{
    QTest::addColumn<QByteArray>("paper");
    QTest::addColumn<QStringList>("problems");
    QTest::addColumn<bool>("utf8");

    const QByteArray tsugi = "\xE6\xAC\xA1";          // 次, three bytes
    const QByteArray smile = "\xF0\x9F\x98\x80";      // U+1F600, four bytes
    const QStringList none;
    const QStringList notUtf8{u"is not UTF-8 text"_s};

    QTest::newRow("UTF-8 markup") << QByteArray("<p>次の問いに答えよ。</p>") << none << true;
    QTest::newRow("white space and a byte-order mark before the markup")
        << QByteArray("\xEF\xBB\xBF \r\n\t<!DOCTYPE html>") << none << true;
    for (int before = 1; before < tsugi.size(); ++before) {
        QTest::addRow("次 with %d of its bytes in the first piece", before)
            << paperWith(tsugi, Piece - before) << none << true;
    }
    for (int before = 1; before < smile.size(); ++before) {
        QTest::addRow("U+1F600 with %d of its bytes in the first piece", before)
            << paperWith(smile, Piece - before) << none << true;
    }
    QTest::newRow("cut off inside a character") << QByteArray("<p>1</p>\xE6\xAC") << notUtf8 << false;
    QTest::newRow("cut off inside a character at the end of the first piece")
        << paperWith({}, Piece - 1).chopped(5) + "\xE6" << notUtf8 << false;
    QTest::newRow("a byte no character begins with, in the second piece")
        << paperWith("\xFF", Piece + 10) << notUtf8 << false;
    QTest::newRow("Shift-JIS") << "<p>" + QByteArray::fromHex("8e9f82cc96e282a282c9939a82a682e68142") + "</p>"
                               << notUtf8 << false;
    QTest::newRow("plain text") << QByteArray("Question 1.\n") << QStringList{u"does not begin with HTML markup"_s}
                                << true;
    QTest::newRow("empty") << QByteArray() << QStringList{u"is empty"_s} << true;
}

void TestPaperCheck::problemsFound()
{
    QFETCH(QByteArray, paper);
    QFETCH(QStringList, problems);
    QFETCH(bool, utf8);

    QBuffer file(&paper);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const PaperContents contents = inspectPaper(file);
    QCOMPARE(contents.problems, problems);
    QCOMPARE(contents.utf8, utf8);
    QCOMPARE(contents.empty, paper.isEmpty());
}

QTEST_GUILESS_MAIN(TestPaperCheck)
#include "tst_papercheck.moc"
