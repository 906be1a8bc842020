#pragma once

// The exam window as the exam logic sees it. ExamSession owns the attempt
// and tells the window what to show, in typed values; the only things it
// reads from the window are the student's inputs. The Qt window implements
// ExamControls over its widgets; logic tests use an in-memory one.

#include "examclock.h"
#include "marking.h"

#include <QString>

#include <optional>

class ExamControls
{
public:
    virtual ~ExamControls() = default;

    // The student's inputs, read when marking.
    // Text(item): only typed items have an answer box.
    virtual QString answerText(int item) const = 0;
    // chkMavoNN(box) of a ticked item: 0 not ticked, 1 ticked; box from 1.
    virtual int boxValue(int item, int box) const = 0;

    // What the window shows.
    // cmdスタート is enabled when Idle, tmr時間 ticks when Running, and lbl秒
    // shows the minutes as "h:mm" except when Idle (empty).
    virtual void showClock(ClockState state, int remainingMinutes) = 0;
    // lbl得点: the total, or empty when not scored since Start.
    virtual void showScore(std::optional<int> total) = 0;
    // pctマル(1) to pctマル(39): shown for the right items.
    virtual void showMarks(const ItemMarks &marks) = 0;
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
