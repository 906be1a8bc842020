#pragma once

// ExamControls over the exam window's widgets: what the session asks to be
// shown is drawn here, and the student's input is read from the answer band.
// Nothing here decides anything; the widgets hold no state the logic reads.

#include "examcontrols.h"

class AnswerBand;
class QPushButton;
class QTimer;
class ReadoutLabel;

class ExamWindowControls : public ExamControls
{
public:
    struct Widgets
    {
        QPushButton *start;  // cmdスタート
        QTimer *timer;       // tmr時間
        ReadoutLabel *time;  // lbl秒
        ReadoutLabel *score; // lbl得点
        AnswerBand *answers; // SSTab2
    };

    // Gives the empty time and score labels their spoken names.
    explicit ExamWindowControls(const Widgets &widgets);

    QString answerText(int item) const override;
    int boxValue(int item, int box) const override;

    void showClock(ClockState state, int remainingMinutes) override;
    void showScore(std::optional<int> total) override;
    void showMarks(const ItemMarks &marks) override;

private:
    Widgets m_widgets;
};
