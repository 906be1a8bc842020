#pragma once

// What a screen reader hears of the paper: the words of every <span
// class="sr"> and all text not hidden from it by aria-hidden. Read
// independently of the content tools that write those words, and checked
// for the places where a listener would have to guess: a sign left to a
// voice, a word heard twice, a span (index, fraction part, exponent, root,
// absolute value, coefficient) whose beginning or end is not said, and a
// choice blank that does not say how it is answered.

#include <QString>
#include <QStringList>

struct ExamItem;

// The text a screen reader reads from html, in order, blocks on lines of
// their own; elements with aria-hidden="true" left out, character
// references read.
QString heardText(const QString &html);

// A formula as the paper writes it: its markup, hidden from screen readers
// (<span class="m" aria-hidden="true">…</span>), and the words of the
// <span class="sr"> right after it (said is false when there is none).
struct SpokenFormula
{
    QString markup;
    QString words;
    bool said = false;
};

// Every formula of html, in order. outside, when given, gets html with each
// formula and its words taken out; a formula that is never closed ends the
// list there (and sets *unclosed), the rest of html left in outside.
QList<SpokenFormula> spokenFormulas(const QString &html, QString *outside = nullptr, bool *unclosed = nullptr);

// Every minus sign or hyphen in the heard text of html (a voice may say
// nothing for it, or read a hyphen as minus), and every ー before a digit;
// empty when there is none.
QStringList unspokenSigns(const QString &html);

// Every word heard twice in a row in one block of html (words split on
// spaces; 「相似な三角形 三角形」 counts, the second word repeating the end of
// the first; words either side of a pause 「、」 are a list and do not);
// empty when there is none.
QStringList doubledWords(const QString &html);

// Every part of a formula of html (hidden markup followed by its spoken
// form) that holds more than one term and whose spoken form does not say
// where it begins and where it ends: an index between 添え字 and 添え字終わり,
// an exponent between の and 乗, a denominator between 分母が and 分子が, a
// numerator between 分子が and の分数, a root between ルート and ルート終わり,
// an absolute value between 絶対値 and 絶対値終わり, the coefficient of a
// power, an indexed letter or an angle between の and 倍, a fraction taken
// from the term before it between から and を引いた数 (added: に and
// を足した数); empty when every span is heard.
QStringList unmarkedSpans(const QString &html);

// What the facts of a blank's announcement (the words in its （…）, split
// on 「、」) get wrong about how the item is answered: a choice item says it
// is ticked on the check boxes and how many options there are
// (「①〜④の 4 個から 1 つ」), a typed item says neither.
QStringList answeringErrors(const QStringList &facts, const ExamItem &item);
