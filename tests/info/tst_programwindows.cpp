// The program as the user runs it: the exam window and the windows it opens,
// each kept to one instance, made when asked for and afresh after closing.

#include "examwindow.h"
#include "passlinedocument.h"
#include "programwindows.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

using namespace Qt::StringLiterals;

namespace {

// The top-level windows on screen with this name.
QList<QWidget *> openWindows(const QString &name)
{
    QList<QWidget *> found;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            found << window;
    }
    return found;
}

QWidget *openWindow(const QString &name)
{
    const QList<QWidget *> found = openWindows(name);
    return found.size() == 1 ? found.first() : nullptr;
}

QList<QWidget *> openPassLineWindows()
{
    QList<QWidget *> found;
    for (int n = 1; n <= 6; ++n)
        found << openWindows(u"frm合格ライン%1"_s.arg(n));
    return found;
}

// The number of the line at the top of a text box's visible part.
int topLine(const QPlainTextEdit *box)
{
    return box->cursorForPosition(QPoint(1, 1)).blockNumber();
}

// The program with its exam window open.
struct Program
{
    Program()
        : exam(windows.showExamWindow())
    {
    }
    ~Program() { windows.exitProgram(); }

    template<typename T = QWidget>
    T *examControl(const QString &name) const
    {
        return exam->findChild<T *>(name);
    }
    // As the marking leaves it: the score label holds the total.
    void scored(const QString &total) const { examControl<QLabel>(u"lbl得点"_s)->setText(total); }
    void pressPassRate() const { QTest::mouseClick(examControl(u"cmd合格率"_s), Qt::LeftButton); }

    ProgramWindows windows;
    QPointer<ExamWindow> exam;
};

} // namespace

class TestProgramWindows : public QObject
{
    Q_OBJECT

private slots:
    void passRateOpensTheBandsWindow_data();
    void passRateOpensTheBandsWindow();
    void sameBandTwiceRaisesTheOneWindow();
    void closedWindowComesBackFresh();
    void severalWindowsOpenAtOnce();
};

void TestProgramWindows::passRateOpensTheBandsWindow_data()
{
    QTest::addColumn<QString>("score");
    QTest::addColumn<int>("window"); // 0: none
    QTest::addColumn<QString>("badge");

    QTest::newRow("not scored yet opens nothing") << QString() << 0 << QString();
    QTest::newRow("100, lowest of band 1") << u"100"_s << 1 << u" 合格率 ９９％"_s;
    QTest::newRow("140, full marks") << u"140"_s << 1 << u" 合格率 ９９％"_s;
    QTest::newRow("99, highest of band 2") << u"99"_s << 2 << u" 合格率 ８０％"_s;
    QTest::newRow("80, lowest of band 2") << u"80"_s << 2 << u" 合格率 ８０％"_s;
    QTest::newRow("79, highest of band 3") << u"79"_s << 3 << u" 合格率 ５０％"_s;
    QTest::newRow("60, lowest of band 3") << u"60"_s << 3 << u" 合格率 ５０％"_s;
    QTest::newRow("59, highest of band 4") << u"59"_s << 4 << u" 合格率 １０％"_s;
    QTest::newRow("40, lowest of band 4") << u"40"_s << 4 << u" 合格率 １０％"_s;
    QTest::newRow("39, highest of band 5") << u"39"_s << 5 << u" 合格率 ０％"_s;
    QTest::newRow("1, lowest of band 5") << u"1"_s << 5 << u" 合格率 ０％"_s;
    QTest::newRow("0, band 6") << u"0"_s << 6 << u" 計測不能"_s;
}

void TestProgramWindows::passRateOpensTheBandsWindow()
{
    QFETCH(QString, score);
    QFETCH(int, window);
    QFETCH(QString, badge);

    Program program;
    QVERIFY(QTest::qWaitForWindowExposed(program.exam));
    program.scored(score);
    program.pressPassRate();

    const QList<QWidget *> opened = openPassLineWindows();
    if (window == 0) {
        QVERIFY(opened.isEmpty());
        QCOMPARE(QApplication::activeWindow(), program.exam.data());
        return;
    }
    QCOMPARE(opened.size(), 1);
    QWidget *advice = opened.first();
    QCOMPARE(advice->objectName(), u"frm合格ライン%1"_s.arg(window));
    QCOMPARE(advice->findChild<QLabel *>(u"Label1"_s)->text(), badge);
    // Modeless and without an owner: the exam window stays usable.
    QVERIFY(!advice->parentWidget());
    QVERIFY(!advice->isModal());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QTRY_COMPARE(QApplication::activeWindow(), advice);
    QVERIFY(program.examControl(u"cmd得点"_s)->isEnabled());
}

void TestProgramWindows::sameBandTwiceRaisesTheOneWindow()
{
    Program program;
    QVERIFY(QTest::qWaitForWindowExposed(program.exam));
    program.scored(u"85"_s);
    program.pressPassRate();
    QPointer<QWidget> first = openWindow(u"frm合格ライン2"_s);
    QVERIFY(first);
    QTRY_COMPARE(QApplication::activeWindow(), first.data());

    // The student goes back to the exam window and asks again.
    program.exam->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), program.exam.data());
    program.pressPassRate();
    QCOMPARE(openWindows(u"frm合格ライン2"_s), QList<QWidget *>{first.data()});
    QCOMPARE(openPassLineWindows().size(), 1);
    QTRY_COMPARE(QApplication::activeWindow(), first.data());
}

void TestProgramWindows::closedWindowComesBackFresh()
{
    Program program;
    QVERIFY(QTest::qWaitForWindowExposed(program.exam));
    program.scored(u"0"_s);
    program.pressPassRate();
    QPointer<QWidget> first = openWindow(u"frm合格ライン6"_s);
    QVERIFY(first);
    QVERIFY(QTest::qWaitForWindowExposed(first));

    // Scrolled to the end, moved aside, then closed: it is gone for good.
    auto *box = first->findChild<QPlainTextEdit *>(u"RichTextBox1"_s);
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    QVERIFY(topLine(box) > 0);
    first->move(first->pos() + QPoint(100, 50));
    first->close();
    QTRY_VERIFY(!first);
    QVERIFY(openPassLineWindows().isEmpty());

    // Asked for again: a new window, centred, at the table's first line.
    program.pressPassRate();
    QWidget *again = openWindow(u"frm合格ライン6"_s);
    QVERIFY(again);
    QVERIFY(QTest::qWaitForWindowExposed(again));
    const QPoint offCentre = again->geometry().center() - again->screen()->availableGeometry().center();
    QVERIFY(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1);
    auto *freshBox = again->findChild<QPlainTextEdit *>(u"RichTextBox1"_s);
    QCOMPARE(freshBox->verticalScrollBar()->value(), 0);
    QCOMPARE(topLine(freshBox), 0);
    QTRY_COMPARE(QApplication::focusWidget(), freshBox);
}

void TestProgramWindows::severalWindowsOpenAtOnce()
{
    // Scoring again into other bands opens further windows beside the ones
    // already open; all six show the same table.
    Program program;
    QVERIFY(QTest::qWaitForWindowExposed(program.exam));
    for (const QString &score : {u"120"_s, u"90"_s, u"70"_s, u"50"_s, u"20"_s, u"0"_s}) {
        program.scored(score);
        program.pressPassRate();
    }
    const QList<QWidget *> opened = openPassLineWindows();
    QCOMPARE(opened.size(), 6);
    for (QWidget *advice : opened) {
        const auto *box = advice->findChild<QPlainTextEdit *>(u"RichTextBox1"_s);
        QCOMPARE(box->toPlainText(), PassLineDocument::text());
        QCOMPARE(topLine(box), 0);
    }
    QVERIFY(program.exam->isVisible());
}

int main(int argc, char *argv[])
{
    // As in the program: the question view's web engine shares GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestProgramWindows test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_programwindows.moc"
