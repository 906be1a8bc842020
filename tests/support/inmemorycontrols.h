#pragma once

// A plain in-memory exam window for logic tests: every control in its state
// at creation, the student's input set directly, and the last thing the
// session asked it to show kept as it came, typed.

#include "examcontrols.h"

#include <QMap>
#include <QVector>

#include <optional>

class InMemoryExamControls : public ExamControls
{
public:
    InMemoryExamControls();

    // Throws std::out_of_range for an item without an answer box.
    QString answerText(int item) const override;
    // Throws std::out_of_range for a box that does not exist.
    int boxValue(int item, int box) const override;

    void showClock(ClockState state, int remainingMinutes) override;
    void showScore(std::optional<int> total) override { m_score = total; }
    void showMarks(const ItemMarks &marks) override { m_marks = marks; }

    // The student's side.
    void typeAnswer(int item, const QString &text);
    void setBox(int item, int box, bool ticked);

    // What is on show, as the window would draw it.
    bool startEnabled() const { return m_clockState == ClockState::Idle; }
    bool timerEnabled() const { return m_clockState == ClockState::Running; }
    // lbl秒's caption: empty when Idle, else "h:mm".
    QString timeCaption() const;
    std::optional<int> shownScore() const { return m_score; }
    bool markVisible(int item) const { return m_marks.at(item - 1); }

    // How many times the session sent each kind of update.
    int clockUpdates = 0;

private:
    QMap<int, QString> m_answers;      // typed items only
    QMap<int, QVector<int>> m_boxes;   // ticked items only, box j at j - 1
    ClockState m_clockState = ClockState::Idle;
    int m_shownMinutes = 0;
    std::optional<int> m_score;
    ItemMarks m_marks{};
};
