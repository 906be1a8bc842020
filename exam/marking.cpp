#include "marking.h"

void AnswerSheet::setTicked(ItemNumber item, int box, bool ticked)
{
    QVector<int> &boxes = m_ticked[item.number()];
    boxes.removeAll(box);
    if (ticked)
        boxes << box;
}

bool AnswerSheet::isTicked(ItemNumber item, int box) const
{
    return m_ticked.value(item.number()).contains(box);
}

bool isRight(const ExamItem &item, const AnswerSheet &sheet)
{
    if (item.kind == ItemKind::TypedAnswer)
        return item.accepted.contains(sheet.answer(item.number), Qt::CaseSensitive);

    for (int box = 1; box <= item.boxCount; ++box) {
        if (sheet.isTicked(item.number, box) != (box == item.correctBox))
            return false;
    }
    return true;
}

Marking mark(const AnswerKey &key, const AnswerSheet &sheet)
{
    Marking result;
    for (const ExamItem &item : key.items()) {
        const bool right = isRight(item, sheet);
        result.right.set(item.number, right);
        if (right)
            result.total += item.points; // at most 140: cannot overflow
    }
    return result;
}
