// The seven events of the exam window and the pass-line band of a score.

#include "examfixture.h"
#include "passline.h"

#include <QTest>

#include <limits>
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
    void passRateGoesByTheLastScore();
    void passRateAfterStartOpensNothing();
    void menuCommands_data();
    void menuCommands();
};

void TestExamEvents::passLineBand_data()
{
    QTest::addColumn<double>("score");
    QTest::addColumn<int>("window"); // 0: none

    QTest::newRow("140") << 140.0 << 1;
    QTest::newRow("100") << 100.0 << 1;
    QTest::newRow("99") << 99.0 << 2;
    QTest::newRow("80") << 80.0 << 2;
    QTest::newRow("79") << 79.0 << 3;
    QTest::newRow("60") << 60.0 << 3;
    QTest::newRow("59") << 59.0 << 4;
    QTest::newRow("40") << 40.0 << 4;
    QTest::newRow("39") << 39.0 << 5;
    QTest::newRow("1") << 1.0 << 5;
    QTest::newRow("0") << 0.0 << 6;
    QTest::newRow("between 0 and 1") << 0.5 << 0;
    QTest::newRow("below 0") << -1.0 << 0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
}

void TestExamEvents::passLineBand()
{
    QFETCH(double, score);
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

void TestExamEvents::passRateGoesByTheLastScore()
{
    // The band is the total of the last Score, not of the answers as they
    // stand when the button is pressed.
    ExamFixture exam;
    for (int item = 1; item <= 39; ++item)
        exam.answerRight(item);
    exam.press(ExamEvent::ScoreClicked);
    for (int item = 1; item <= 15; ++item) // problem 1 and 2-ｱ to 2-ｷ: 56 points
        exam.controls.typeAnswer(item, QString());
    exam.press(ExamEvent::PassRateClicked);
    exam.press(ExamEvent::ScoreClicked);
    exam.press(ExamEvent::PassRateClicked);

    QCOMPARE(exam.windows.calls, (QStringList{u"frm合格ライン1"_s, u"frm合格ライン2"_s}));
    QCOMPARE(exam.session.total(), 140 - 56);
}

void TestExamEvents::passRateAfterStartOpensNothing()
{
    ExamFixture exam;
    exam.press(ExamEvent::PassRateClicked);
    exam.press(ExamEvent::ScoreClicked);
    exam.press(ExamEvent::StartClicked);
    exam.press(ExamEvent::PassRateClicked);
    QCOMPARE(exam.session.total(), std::nullopt);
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
    // The attempt is left alone.
    QCOMPARE(exam.session.clock().state(), ClockState::Running);
    QCOMPARE(exam.session.clock().RemainingMinutes(), 60);
    QCOMPARE(exam.player.log, QStringList());
}

QTEST_GUILESS_MAIN(TestExamEvents)
#include "tst_examevents.moc"
