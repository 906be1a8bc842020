#pragma once

// The exam window's controls as the exam logic sees them: exactly the few
// operations the logic performs on them. The Qt window implements this with
// its widgets; tests use InMemoryExamControls. Each method names the control
// it acts on.

#include <QString>

class ExamControls
{
public:
    virtual ~ExamControls() = default;

    // cmdスタート
    virtual void setStartEnabled(bool enabled) = 0;
    // tmr時間
    virtual void setTimerEnabled(bool enabled) = 0;
    // lbl秒: the remaining time; the clock tests its text for time-up.
    virtual void setTimeCaption(const QString &caption) = 0;
    virtual QString timeCaption() const = 0;
    // lbl得点: the score, read back by the pass-rate button.
    virtual void setScoreCaption(const QString &caption) = 0;
    virtual QString scoreCaption() const = 0;
    // Text(item): only typed items have an answer box.
    virtual QString answerText(int item) const = 0;
    // chkMavoNN(box) of a ticked item: 0 not ticked, 1 ticked; box from 1.
    virtual int boxValue(int item, int box) const = 0;
    // pctマル(item), item 1 to 39.
    virtual void setMarkVisible(int item, bool visible) = 0;
    // MMControl1: the file the next "Open" opens, and a command to carry out
    // at once ("Open", "Prev" or "Play").
    virtual void setPlayerFileName(const QString &fileName) = 0;
    virtual void sendPlayerCommand(const QString &command) = 0;
};

// The other windows, as the exam window's events need them.
class ExamWindows
{
public:
    virtual ~ExamWindows() = default;

    // Shows frm合格ライン<n>, n 1 to 6, creating it if it is not open.
    virtual void showPassLineWindow(int n) = 0;
    // Shows frmヘルプ, creating it if it is not open.
    virtual void showHelpWindow() = 0;
    // Closes every window in the program's fixed order.
    virtual void exitProgram() = 0;
};
