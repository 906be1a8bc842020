#include "marking.h"

#include "answerkey.h"
#include "examclock.h"
#include "examcontrols.h"

#include <array>

bool isRight(const ExamItem &item, const ExamControls &controls)
{
    if (item.kind == ItemKind::TypedAnswer)
        return item.accepted.contains(controls.answerText(item.number), Qt::CaseSensitive);

    for (int box = 1; box <= item.boxCount; ++box) {
        const bool ticked = controls.boxValue(item.number, box) == 1;
        if (ticked != (box == item.correctBox))
            return false;
    }
    return true;
}

void Score(ExamControls &controls, ExamClock &clock)
{
    std::array<int, AnswerKey::ItemCount> itemPoints{};

    // The timer stops before any item is judged, so no tick runs during marking.
    clock.stop();

    for (const ExamItem &item : AnswerKey::items()) {
        const bool right = isRight(item, controls);
        controls.setMarkVisible(item.number, right);
        if (right)
            itemPoints[item.number - 1] = item.points;
    }

    int total = 0;
    for (int points : itemPoints)
        total += points; // at most 140: cannot overflow
    controls.setScoreCaption(QString::number(total));
}
