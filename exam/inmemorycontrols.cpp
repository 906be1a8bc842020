#include "inmemorycontrols.h"

#include "answerkey.h"

#include <stdexcept>

InMemoryExamControls::InMemoryExamControls()
    : m_marks(AnswerKey::ItemCount, false)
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

void InMemoryExamControls::setMarkVisible(int item, bool visible)
{
    if (item < 1 || item > m_marks.size())
        throw std::out_of_range("pctマル has no element " + std::to_string(item));
    m_marks[item - 1] = visible;
}

bool InMemoryExamControls::markVisible(int item) const
{
    return m_marks.at(item - 1);
}

void InMemoryExamControls::setPlayerFileName(const QString &fileName)
{
    m_playerLog << QStringLiteral("FileName=") + fileName;
}

void InMemoryExamControls::sendPlayerCommand(const QString &command)
{
    m_playerLog << command;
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
