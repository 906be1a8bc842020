// Marking: exact judging of typed answers and check-box groups, the marks
// and the total as a pure function; and Score, which reads the window's
// inputs, stops the clock and shows the result.

#include "examfixture.h"

#include <QTest>

#include <algorithm>

// Each case pairs a `_data` slot that builds a QTest table with a slot that QTest runs once per
// row. The last five slots take no rows: three mark fixed sheets and two drive the Score path
// through an ExamFixture.
class TestMarking : public QObject
{
    Q_OBJECT

private slots:
    void typedAnswer_data();
    void typedAnswer();
    void tickedChoice_data();
    void tickedChoice();
    void problemTotals_data();
    void problemTotals();
    void fullWidthFullMarks();
    void scoreBeforeAnything();
    void clearedAnswerLowersTotal();
    void scoringTwiceGivesSameResult();
    void scoreShowsWhatItMarked();
};

namespace {

// Built once and shared by every test as the program's own key table. Expected outcomes are then
// read from its items, and points are never restated in this file.
const AnswerKey Key = AnswerKey::paper();

// Every item answered right: the first or the last accepted form, or the
// correct box alone.
AnswerSheet allRight(bool fullWidth = false)
{
    AnswerSheet sheet;
    for (const ExamItem &item : Key.items()) {
        // With `fullWidth` set, the last accepted form is used, so `fullWidthFullMarks` reaches
        // the form at the end of each list rather than the plain one at the front.
        if (item.kind == ItemKind::TypedAnswer)
            sheet.setAnswer(item.number, fullWidth ? item.accepted.last() : item.accepted.first());
        else
            sheet.setTicked(item.number, item.correctBox);
    }
    return sheet;
}

} // namespace

void TestMarking::typedAnswer_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("right");

    // Item 1 is used with another item's answer to show that a right-looking number still has to
    // match the item it is typed into.
    QTest::newRow("half-width digit") << 1 << u"1"_s << true;
    QTest::newRow("full-width digit") << 1 << u"１"_s << true;
    QTest::newRow("other item's answer") << 1 << u"32"_s << false;
    QTest::newRow("half-width sign") << 3 << u"-258"_s << true;
    // Only the prolonged sound mark U+30FC counts as the full-width sign, and only in front of
    // full-width digits. Rows with the full-width hyphen, U+2212, or U+30FC before plain digits
    // are all wrong, so no sign is normalised.
    QTest::newRow("full-width with prolonged sound mark") << 3 << u"ー２５８"_s << true;
    QTest::newRow("full-width sign U+FF0D is wrong") << 3 << u"－２５８"_s << false;
    QTest::newRow("minus sign U+2212 is wrong") << 3 << u"−２５８"_s << false;
    QTest::newRow("U+30FC before half-width digits is wrong") << 3 << u"ー258"_s << false;
    QTest::newRow("without the sign is wrong") << 3 << u"258"_s << false;
    QTest::newRow("item 5 half-width") << 5 << u"-1"_s << true;
    QTest::newRow("item 5 full-width") << 5 << u"ー１"_s << true;
    QTest::newRow("zero") << 15 << u"0"_s << true;
    QTest::newRow("full-width zero") << 15 << u"０"_s << true;
    QTest::newRow("two zeros are wrong") << 15 << u"00"_s << false;
    // A null QString stands for a box left empty.
    QTest::newRow("empty box is wrong") << 15 << QString() << false;
    QTest::newRow("space before is wrong") << 4 << u" 12"_s << false;
    QTest::newRow("space after is wrong") << 4 << u"12 "_s << false;
    // Answers are compared exactly, with no trimming. A trailing ideographic space fails just as
    // an ASCII one does.
    QTest::newRow("full-width space after is wrong") << 4 << u"１２　"_s << false;
    QTest::newRow("mixed widths in a number are wrong") << 4 << u"1２"_s << false;
    // Segment items accept both letter orders in each width. Case and width must still be uniform
    // across the answer.
    QTest::newRow("segment DG") << 26 << u"DG"_s << true;
    QTest::newRow("segment GD") << 26 << u"GD"_s << true;
    QTest::newRow("segment ＤＧ") << 26 << u"ＤＧ"_s << true;
    QTest::newRow("segment ＧＤ") << 26 << u"ＧＤ"_s << true;
    QTest::newRow("mixed-width letters are wrong") << 26 << u"ＤG"_s << false;
    QTest::newRow("lower case is wrong") << 26 << u"dg"_s << false;
    QTest::newRow("full-width lower case is wrong") << 26 << u"ｄｇ"_s << false;
    QTest::newRow("angle AGD") << 30 << u"AGD"_s << true;
    QTest::newRow("angle CGF") << 30 << u"CGF"_s << true;
    QTest::newRow("angle DGA") << 30 << u"DGA"_s << true;
    QTest::newRow("angle FGC") << 30 << u"FGC"_s << true;
    QTest::newRow("angle ＡＧＤ") << 30 << u"ＡＧＤ"_s << true;
    QTest::newRow("angle ＣＧＦ") << 30 << u"ＣＧＦ"_s << true;
    QTest::newRow("angle ＤＧＡ") << 30 << u"ＤＧＡ"_s << true;
    QTest::newRow("angle ＦＧＣ") << 30 << u"ＦＧＣ"_s << true;
    QTest::newRow("same letters in another order are wrong") << 30 << u"GAD"_s << false;
    QTest::newRow("right answer with a leading space is wrong") << 30 << u" AGD"_s << false;
    // Item 29 accepts only AGC, unlike item 30, which takes four letter orders.
    QTest::newRow("triangle order fixed: CGA is wrong") << 29 << u"CGA"_s << false;
}

void TestMarking::typedAnswer()
{
    QFETCH(int, item);
    QFETCH(QString, answer);
    QFETCH(bool, right);

    // Every other item on this sheet stays blank, so the total isolates the one item under test.
    AnswerSheet sheet;
    sheet.setAnswer(ItemNumber(item), answer);
    const Marking marking = mark(Key, sheet);

    // The item is checked three ways, and all must agree: `isRight` on its own, the per-item entry
    // in `mark`, and the total.
    QCOMPARE(isRight(Key.items().at(ItemNumber(item).index()), sheet), right);
    QCOMPARE(marking.right[ItemNumber(item)], right);
    // This holds only if blank items score zero. For example, a right item 1 gives its 3 points,
    // and a wrong one gives 0.
    QCOMPARE(marking.total, right ? Key.items().at(ItemNumber(item).index()).points : 0);
}

void TestMarking::tickedChoice_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<bool>("right");

    QTest::newRow("2-ｸ: box 3 alone") << 16 << QList<int>{3} << true;
    QTest::newRow("2-ｸ: boxes 3 and 4") << 16 << QList<int>{3, 4} << false;
    QTest::newRow("2-ｸ: box 2 alone") << 16 << QList<int>{2} << false;
    // An empty list makes no `setTicked` call, so the group is left untouched and must still count
    // as wrong.
    QTest::newRow("2-ｸ: no box") << 16 << QList<int>{} << false;
    QTest::newRow("2-ｸ: every box") << 16 << QList<int>{1, 2, 3, 4} << false;
    QTest::newRow("4-ｵ: box 4 alone") << 28 << QList<int>{4} << true;
    QTest::newRow("4-ｵ: boxes 1 and 4") << 28 << QList<int>{1, 4} << false;
    QTest::newRow("5-ｱ: box 2 alone") << 31 << QList<int>{2} << true;
    // Items 31 to 34 have ten boxes each, so box 10 is their last box.
    QTest::newRow("5-ｱ: box 2 and the last box") << 31 << QList<int>{2, 10} << false;
    QTest::newRow("5-ｲ: box 8 alone") << 32 << QList<int>{8} << true;
    QTest::newRow("5-ｳ: box 1 alone") << 33 << QList<int>{1} << true;
    QTest::newRow("5-ｴ: box 9 alone") << 34 << QList<int>{9} << true;
    QTest::newRow("5-ｴ: box 10 alone") << 34 << QList<int>{10} << false;
}

void TestMarking::tickedChoice()
{
    QFETCH(int, item);
    QFETCH(QList<int>, ticked);
    QFETCH(bool, right);

    AnswerSheet sheet;
    // `setTicked` without a third argument ticks the box. `clearedAnswerLowersTotal` passes false
    // to untick one.
    for (int box : ticked)
        sheet.setTicked(ItemNumber(item), box);
    const Marking marking = mark(Key, sheet);

    QCOMPARE(isRight(Key.items().at(ItemNumber(item).index()), sheet), right);
    QCOMPARE(marking.right[ItemNumber(item)], right);
    QCOMPARE(marking.total, right ? Key.items().at(ItemNumber(item).index()).points : 0);
}

void TestMarking::problemTotals_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("total");

    // The per-problem rows add up to the whole paper: 40 + 40 + 20 + 20 + 20 = 140.
    QTest::newRow("all 39 items") << 1 << 39 << 140;
    QTest::newRow("problems 1 and 2 alone") << 1 << 20 << 80;
    QTest::newRow("problem 1") << 1 << 10 << 40;
    QTest::newRow("problem 2") << 11 << 20 << 40;
    QTest::newRow("problem 3") << 21 << 25 << 20;
    QTest::newRow("problem 4") << 26 << 30 << 20;
    QTest::newRow("problem 5") << 31 << 39 << 20;
    // A last item before the first makes the filling loop run zero times, leaving a blank sheet
    // that scores 0.
    QTest::newRow("nothing") << 1 << 0 << 0;
}

void TestMarking::problemTotals()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, total);

    // This sheet is used only as a source of right typed answers. Ticked items take `correctBox`
    // directly instead.
    const AnswerSheet everything = allRight();
    AnswerSheet sheet;
    for (int item = first; item <= last; ++item) {
        const ExamItem &key = Key.items().at(ItemNumber(item).index());
        if (key.kind == ItemKind::TypedAnswer)
            sheet.setAnswer(ItemNumber(item), everything.answer(ItemNumber(item)));
        else
            sheet.setTicked(ItemNumber(item), key.correctBox);
    }
    const Marking marking = mark(Key, sheet);

    QCOMPARE(marking.total, total);
    // Items outside the range must be wrong, which shows that blank answers are never marked
    // right.
    for (int item = 1; item <= AnswerKey::ItemCount; ++item)
        QCOMPARE(marking.right[ItemNumber(item)], item >= first && item <= last);
}

void TestMarking::fullWidthFullMarks()
{
    const Marking marking = mark(Key, allRight(true));
    // Full-width right answers alone must still reach the maximum of 140.
    QCOMPARE(marking.total, 140);
    for (const ExamItem &item : Key.items())
        QVERIFY(marking.right[item.number]);
}

void TestMarking::scoreBeforeAnything()
{
    ExamFixture exam;
    exam.score();

    // `view.score` is a `std::optional<int>`, so this checks that Score showed 0 rather than
    // leaving it empty.
    QCOMPARE(exam.view.score, 0);
    // Scoring a fresh exam must not start the clock or leave the timer running.
    QCOMPARE(exam.view.clock.state, ClockState::Idle);
    QVERIFY(!exam.view.timerRunning);
    for (int item = 1; item <= AnswerKey::ItemCount; ++item)
        QVERIFY(!exam.view.markShown(item));
}

void TestMarking::clearedAnswerLowersTotal()
{
    ExamFixture exam;
    for (int item = 1; item <= AnswerKey::ItemCount; ++item)
        exam.answerRight(item);
    exam.score();
    QCOMPARE(exam.view.score, 140);

    exam.sheet.setAnswer(ItemNumber(7), QString());
    // Unticking box 3 leaves item 16 with no box ticked, so it turns wrong.
    exam.sheet.setTicked(ItemNumber(16), 3, false);
    exam.score();

    // Item 7 is worth 5 and item 16 is worth 4, so rescoring gives 140 - 9 = 131.
    QCOMPARE(exam.view.score, 140 - 5 - 4);
    QVERIFY(!exam.view.markShown(7));
    QVERIFY(!exam.view.markShown(16));
    // Item 8 was not touched, so its mark must survive the second Score.
    QVERIFY(exam.view.markShown(8));
}

void TestMarking::scoringTwiceGivesSameResult()
{
    ExamFixture exam;
    exam.answerRight(2);
    exam.answerRight(28);
    // Item 3 without its sign is wrong, so only items 2 (3 points) and 28 (5 points) count, for a
    // total of 8.
    exam.sheet.setAnswer(ItemNumber(3), u"258"_s);

    exam.score();
    // The first result is copied before the second call, which would otherwise overwrite it.
    const std::optional<int> first = exam.view.score;
    const ItemMarks firstMarks = exam.view.marks;
    exam.score();

    QCOMPARE(first, 3 + 5);
    QCOMPARE(exam.view.score, first);
    QVERIFY(exam.view.marks == firstMarks);
    QVERIFY(exam.view.markShown(2));
    QVERIFY(exam.view.markShown(28));
    QVERIFY(!exam.view.markShown(3));
}

void TestMarking::scoreShowsWhatItMarked()
{
    // The window is told the marks and the total of the marking.
    ExamFixture exam;
    exam.answerRight(1);
    exam.answerRight(16);
    // A full-width "32" followed by an ASCII space makes item 2 wrong, so the total is item 1's 3
    // plus item 16's 4, which is 7.
    exam.sheet.setAnswer(ItemNumber(2), u"３２ "_s);
    exam.score();

    // The same sheet is marked again directly, so the window's score and marks can be compared
    // with a pure `mark` result.
    const Marking marking = mark(exam.key, exam.sheet);
    QCOMPARE(marking.total, 3 + 4);
    QCOMPARE(exam.view.score, marking.total);
    QVERIFY(exam.view.marks == marking.right);
    for (int item = 1; item <= AnswerKey::ItemCount; ++item)
        QCOMPARE(exam.view.markShown(item), item == 1 || item == 16);
}

// QTEST_GUILESS_MAIN builds a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestMarking)
#include "tst_marking.moc"
