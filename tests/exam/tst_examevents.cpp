// The seven events of the exam window and the pass-line band of a score.

#include "examfixture.h"
#include "passline.h"

#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(ExamEvent)

class TestExamEvents : public QObject
{
    Q_OBJECT

private slots:
    void passLineBand_data();
    void passLineBand();
    void passRateOpensTheBandsWindow_data();
    void passRateOpensTheBandsWindow();
    void passRateAfterStartOpensNothing();
    void menuCommands_data();
    void menuCommands();
};

void TestExamEvents::passLineBand_data()
{
    QTest::addColumn<QString>("score");
    QTest::addColumn<int>("window"); // 0: none

    QTest::newRow("140") << u"140"_s << 1;
    QTest::newRow("100") << u"100"_s << 1;
    QTest::newRow("99") << u"99"_s << 2;
    QTest::newRow("80") << u"80"_s << 2;
    QTest::newRow("79") << u"79"_s << 3;
    QTest::newRow("60") << u"60"_s << 3;
    QTest::newRow("59") << u"59"_s << 4;
    QTest::newRow("40") << u"40"_s << 4;
    QTest::newRow("39") << u"39"_s << 5;
    QTest::newRow("1") << u"1"_s << 5;
    QTest::newRow("0") << u"0"_s << 6;
    QTest::newRow("empty: not scored") << QString() << 0;
    QTest::newRow("between 0 and 1") << u"0.5"_s << 0;
    QTest::newRow("below 0") << u"-1"_s << 0;
    QTest::newRow("not a number") << u"abc"_s << 0;
}

void TestExamEvents::passLineBand()
{
    QFETCH(QString, score);
    QFETCH(int, window);
    QCOMPARE(passLineWindowFor(score).value_or(0), window);
}

void TestExamEvents::passRateOpensTheBandsWindow_data()
{
    QTest::addColumn<int>("rightItems"); // items 1..n answered right
    QTest::addColumn<QString>("window");

    QTest::newRow("full marks") << 39 << u"frm合格ライン1"_s;
    QTest::newRow("problems 1 and 2: 80") << 20 << u"frm合格ライン2"_s;
    QTest::newRow("problem 1: 40") << 10 << u"frm合格ライン4"_s;
    QTest::newRow("nothing right: 0") << 0 << u"frm合格ライン6"_s;
}

void TestExamEvents::passRateOpensTheBandsWindow()
{
    QFETCH(int, rightItems);
    QFETCH(QString, window);

    ExamFixture exam;
    for (int item = 1; item <= rightItems; ++item)
        exam.answerRight(item);
    exam.press(ExamEvent::ScoreClicked);
    exam.press(ExamEvent::PassRateClicked);
    exam.press(ExamEvent::PassRateClicked);

    // Asked for twice; the window registry keeps it to one instance.
    QCOMPARE(exam.windows.calls, (QStringList{window, window}));
}

void TestExamEvents::passRateAfterStartOpensNothing()
{
    ExamFixture exam;
    exam.press(ExamEvent::PassRateClicked);
    exam.press(ExamEvent::ScoreClicked);
    exam.press(ExamEvent::StartClicked);
    exam.press(ExamEvent::PassRateClicked);
    QCOMPARE(exam.windows.calls, QStringList());
}

void TestExamEvents::menuCommands_data()
{
    QTest::addColumn<ExamEvent>("event");
    QTest::addColumn<QString>("call");

    QTest::newRow("About shows the help window") << ExamEvent::AboutChosen << u"frmヘルプ"_s;
    QTest::newRow("Exit closes every window") << ExamEvent::ExitChosen << u"exit"_s;
}

void TestExamEvents::menuCommands()
{
    QFETCH(ExamEvent, event);
    QFETCH(QString, call);

    ExamFixture exam;
    exam.press(ExamEvent::StartClicked);
    exam.press(event);
    QCOMPARE(exam.windows.calls, QStringList{call});
    QCOMPARE(exam.controls.timeCaption(), u"1:00"_s); // the clock is left alone
}

QTEST_GUILESS_MAIN(TestExamEvents)
#include "tst_examevents.moc"
