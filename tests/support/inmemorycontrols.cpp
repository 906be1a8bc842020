#include "inmemorycontrols.h"

#include "answerkey.h"

#include <stdexcept>

InMemoryExamControls::InMemoryExamControls()
{
    for (const ExamItem &item : AnswerKey::items()) {
        if (item.kind == ItemKind::TypedAnswer)
            m_answers.insert(item.number, QString());
        else
            m_boxes.insert(item.number, QVector<int>(item.boxCount, 0));
    }
}

QString InMemoryExamControls::answerText(int item) const
{
    const auto it = m_answers.constFind(item);
    if (it == m_answers.constEnd())
        throw std::out_of_range("Text has no element " + std::to_string(item));
    return *it;
}

int InMemoryExamControls::boxValue(int item, int box) const
{
    const auto it = m_boxes.constFind(item);
    if (it == m_boxes.constEnd() || box < 1 || box > it->size())
        throw std::out_of_range("no check box " + std::to_string(box) + " for item "
                                + std::to_string(item));
    return it->at(box - 1);
}

void InMemoryExamControls::showClock(ClockState state, int remainingMinutes)
{
    ++clockUpdates;
    m_clockState = state;
    m_shownMinutes = remainingMinutes;
}

QString InMemoryExamControls::timeCaption() const
{
    return m_clockState == ClockState::Idle ? QString() : ExamClock::render(m_shownMinutes);
}

void InMemoryExamControls::typeAnswer(int item, const QString &text)
{
    answerText(item); // rejects items without an answer box
    m_answers[item] = text;
}

void InMemoryExamControls::setBox(int item, int box, bool ticked)
{
    boxValue(item, box); // rejects boxes that do not exist
    m_boxes[item][box - 1] = ticked ? 1 : 0;
}
