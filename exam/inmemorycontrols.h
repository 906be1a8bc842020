#pragma once

// A plain in-memory exam window: every control in its state at creation, the
// student's input set directly, and the player's commands recorded in order.
// Tests and benchmarks drive the exam logic through it without a screen.

#include "examcontrols.h"

#include <QMap>
#include <QStringList>

class InMemoryExamControls : public ExamControls
{
public:
    InMemoryExamControls();

    void setStartEnabled(bool enabled) override { m_startEnabled = enabled; }
    void setTimerEnabled(bool enabled) override { m_timerEnabled = enabled; }
    void setTimeCaption(const QString &caption) override { m_timeCaption = caption; }
    QString timeCaption() const override { return m_timeCaption; }
    void setScoreCaption(const QString &caption) override { m_scoreCaption = caption; }
    QString scoreCaption() const override { return m_scoreCaption; }
    // Throws std::out_of_range for an item without an answer box.
    QString answerText(int item) const override;
    // Throws std::out_of_range for a box that does not exist.
    int boxValue(int item, int box) const override;
    void setMarkVisible(int item, bool visible) override;
    void setPlayerFileName(const QString &fileName) override;
    void sendPlayerCommand(const QString &command) override;

    // The student's side.
    void typeAnswer(int item, const QString &text);
    void setBox(int item, int box, bool ticked);

    bool startEnabled() const { return m_startEnabled; }
    bool timerEnabled() const { return m_timerEnabled; }
    bool markVisible(int item) const;
    // "FileName=<path>", "Open", "Prev", "Play", in the order received.
    QStringList playerLog() const { return m_playerLog; }
    void clearPlayerLog() { m_playerLog.clear(); }

private:
    bool m_startEnabled = true;
    bool m_timerEnabled = false;
    QString m_timeCaption;
    QString m_scoreCaption;
    QMap<int, QString> m_answers;          // typed items only
    QMap<int, QVector<int>> m_boxes;       // ticked items only, box j at j - 1
    QVector<bool> m_marks;                 // item n at n - 1
    QStringList m_playerLog;
};
