// Lines about files and the page: text from outside written so that it can
// neither forge nor hide a line on the terminal, and cut short.

#include "printable.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestPrintable : public QObject
{
    Q_OBJECT

private slots:
    void printable_data();
    void printable();
};

void TestPrintable::printable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain name") << u"/home/student/Mavo/figure1.gif"_s << u"/home/student/Mavo/figure1.gif"_s;
    QTest::newRow("Japanese and full-width") << u"問題　１.dat"_s << u"問題　１.dat"_s;
    // A C0 control, DEL or C1 control is written as \x and two lowercase hex digits, so ESC
    // becomes the four visible characters \x1b.
    QTest::newRow("escape sequence") << u"a\x1b[2Jb"_s << u"a\\x1b[2Jb"_s;
    QTest::newRow("newline forging a line") << u"x\nMMControl1: forged"_s << u"x\\x0aMMControl1: forged"_s;
    QTest::newRow("carriage return") << u"x\rover"_s << u"x\\x0dover"_s;
    QTest::newRow("NUL") << QString(u"a\0b"_s) << u"a\\x00b"_s;
    QTest::newRow("DEL and a C1 control") << u"a\x7f\u009bb"_s << u"a\\x7f\\x9bb"_s;
    QTest::newRow("line separator") << u"a\u2028b"_s << u"a\\u2028b"_s;
    QTest::newRow("right-to-left override") << u"gif.\u202eexe"_s << u"gif.\\u202eexe"_s;
    // A backslash in the text is doubled, so text that already spells "\x1b" cannot pass for an
    // escaped control character.
    QTest::newRow("backslash kept apart from escapes") << u"a\\x1b"_s << u"a\\\\x1b"_s;
    // A correct surrogate pair is one character and is kept whole; only a lone half is replaced.
    QTest::newRow("character outside the basic plane") << u"𠮷野家"_s << u"𠮷野家"_s;
    QTest::newRow("half a surrogate pair") << QString(QChar(0xD842)) + u"x"_s << u"\uFFFDx"_s;
    // The cut counts characters, not bytes: 300 three-byte kana keep 200 and gain an ellipsis.
    QTest::newRow("long text cut short") << QString(300, u'あ') << QString(200, u'あ') + u'…';
}

void TestPrintable::printable()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);

    QCOMPARE(::printable(text), shown);
}

QTEST_APPLESS_MAIN(TestPrintable)
#include "tst_printable.moc"
