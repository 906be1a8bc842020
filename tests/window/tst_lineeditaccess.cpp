// An answer box as a screen reader reads it through the program's own
// interface: the answer read back whole with the caret at its end, where
// each character is drawn, the selection, and edits through the reader
// with offsets out of range.

#include "accessiblelineedit.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

QAccessibleTextInterface *textOf(QLineEdit &box)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&box);
    return iface ? iface->textInterface() : nullptr;
}

} // namespace

class TestLineEditAccess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answerReadBackWhole_data();
    void answerReadBackWhole();
    void charactersWhereDrawn_data();
    void charactersWhereDrawn();
    void selection();
    void editsThroughTheReader_data();
    void editsThroughTheReader();
};

void TestLineEditAccess::initTestCase()
{
    installLineEditAccessibility();
}

void TestLineEditAccess::answerReadBackWhole_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("1") << u"1"_s;
    QTest::newRow("31") << u"31"_s;
    QTest::newRow("-83") << u"-83"_s;
    QTest::newRow("full-width letters") << u"ＡＧＣ"_s;
    QTest::newRow("mixed") << u"x = -83 です"_s;
}

// A reader entering a filled box reads the line at the caret, at the end,
// whole.
void TestLineEditAccess::answerReadBackWhole()
{
    QFETCH(QString, answer);
    QLineEdit box;
    box.setText(answer);
    QAccessibleTextInterface *text = textOf(box);
    QVERIFY(text);
    QCOMPARE(text->cursorPosition(), answer.size());
    // At the caret, or on the last character, as Orca asks when the caret
    // stands at the end.
    int start = -1;
    int end = -1;
    for (int offset = 0; offset <= answer.size(); ++offset) {
        QCOMPARE(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end), answer);
        QCOMPARE(start, 0);
        QCOMPARE(end, answer.size());
    }
    QCOMPARE(text->textAtOffset(-2, QAccessible::LineBoundary, &start, &end), answer);
    // A reader reads the line run by run of attributes: one run, the whole.
    for (int offset = 0; offset < answer.size(); ++offset) {
        QCOMPARE(text->attributes(offset, &start, &end), QString());
        QCOMPARE(start, 0);
        QCOMPARE(end, answer.size());
    }
    QCOMPARE(text->textBeforeOffset(-2, QAccessible::CharBoundary, &start, &end), answer.right(1));
}

void TestLineEditAccess::charactersWhereDrawn_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("caret");
    QTest::newRow("-83, caret at the end") << u"-83"_s << 3;
    QTest::newRow("-83, caret at the start") << u"-83"_s << 0;
    QTest::newRow("full-width letters") << u"ＡＧＣ"_s << 1;
    QTest::newRow("longer than the box, caret at the end") << u"1234567890"_s.repeated(20) << 200;
}

// Each character's rectangle lies on the box, right of the one before, and
// the point in its middle is that character's.
void TestLineEditAccess::charactersWhereDrawn()
{
    QFETCH(QString, answer);
    QFETCH(int, caret);
    QLineEdit box;
    box.resize(200, 24);
    box.setText(answer);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setCursorPosition(caret);
    QAccessibleTextInterface *text = textOf(box);
    QVERIFY(text);

    const QRect onScreen(box.mapToGlobal(QPoint(0, 0)), box.size());
    int previousRight = std::numeric_limits<int>::min() / 2;
    int seen = 0;
    for (int i = 0; i < answer.size(); ++i) {
        const QRect r = text->characterRect(i);
        QVERIFY2(!r.isEmpty(), qPrintable(QString::number(i)));
        QVERIFY2(r.left() >= previousRight - 1, qPrintable(QString::number(i)));
        previousRight = r.right();
        if (!onScreen.contains(r.center()))
            continue; // scrolled out of the box
        ++seen;
        QCOMPARE(text->offsetAtPoint(r.center()), i);
    }
    QVERIFY(seen > 0);
    QVERIFY(text->characterRect(int(answer.size())).isEmpty());
    QVERIFY(text->characterRect(-1).isEmpty());
    QCOMPARE(text->offsetAtPoint(onScreen.bottomRight() + QPoint(10, 10)), -1);
}

void TestLineEditAccess::selection()
{
    QLineEdit box;
    box.setText(u"-83"_s);
    QAccessibleTextInterface *text = textOf(box);
    QVERIFY(text);
    QCOMPARE(text->selectionCount(), 0);
    text->setSelection(0, 1, 99);
    QCOMPARE(box.selectedText(), u"83"_s);
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 1);
    QCOMPARE(end, 3);
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
}

void TestLineEditAccess::editsThroughTheReader_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("delete all, offsets past both ends") << u"delete"_s << -5 << 99 << QString() << QString();
    QTest::newRow("insert past the end appends") << u"insert"_s << 99 << 99 << u"です"_s << u"-83です"_s;
    QTest::newRow("insert before the start prepends") << u"insert"_s << -3 << -3 << u"x"_s << u"x-83"_s;
    QTest::newRow("replace the number") << u"replace"_s << 1 << 3 << u"31"_s << u"-31"_s;
    QTest::newRow("replace with the ends reversed inserts") << u"replace"_s << 2 << 0 << u"0"_s << u"-803"_s;
}

void TestLineEditAccess::editsThroughTheReader()
{
    QFETCH(QString, edit);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QLineEdit box;
    box.setText(u"-83"_s);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&box);
    QAccessibleEditableTextInterface *editable = iface->editableTextInterface();
    QVERIFY(editable);
    if (edit == u"delete")
        editable->deleteText(start, end);
    else if (edit == u"insert")
        editable->insertText(start, typed);
    else
        editable->replaceText(start, end, typed);
    QCOMPARE(box.text(), result);
    QCOMPARE(iface->text(QAccessible::Value), result);

    box.setReadOnly(true);
    editable->insertText(0, u"1"_s);
    QCOMPARE(box.text(), result);
}

QTEST_MAIN(TestLineEditAccess)
#include "tst_lineeditaccess.moc"
