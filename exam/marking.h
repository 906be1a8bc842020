#pragma once

// Marking an attempt, as a pure function: the key and the student's answer
// sheet in, every item's right or wrong and the total out. Nothing is shown
// or stopped here; ExamSession does that with the result.

#include "answerkey.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <array>

// What the student has entered, as the answer band hands it over when Score
// is pressed. An item with nothing set is blank: an empty box, no box ticked.
class AnswerSheet
{
public:
    // Text(item) of a typed item.
    void setAnswer(ItemNumber item, const QString &text) { m_answers[item.number()] = text; }
    QString answer(ItemNumber item) const { return m_answers.value(item.number()); }
    // Box `box` (from 1) of a ticked item's group.
    void setTicked(ItemNumber item, int box, bool ticked = true);
    bool isTicked(ItemNumber item, int box) const;

private:
    QMap<int, QString> m_answers;
    QMap<int, QVector<int>> m_ticked; // the ticked boxes of each group
};

// Whether each item is right (its circle mark shows).
class ItemMarks
{
public:
    bool operator[](ItemNumber item) const { return m_right.at(item.index()); }
    void set(ItemNumber item, bool right) { m_right.at(item.index()) = right; }
    void clear() { m_right.fill(false); }
    bool operator==(const ItemMarks &other) const { return m_right == other.m_right; }

private:
    std::array<bool, AnswerKey::ItemCount> m_right{};
};

struct Marking
{
    ItemMarks right{};
    int total = 0; // the points of the right items, 0 to 140
};

// Whether the student's input for item is right: typed answers by exact
// code-unit equality with an accepted string (no trimming or folding of any
// kind), ticked items when the correct box alone is ticked.
bool isRight(const ExamItem &item, const AnswerSheet &sheet);

// Every item of the key.
Marking mark(const AnswerKey &key, const AnswerSheet &sheet);
