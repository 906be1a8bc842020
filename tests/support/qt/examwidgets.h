#pragma once

// Driving the real exam window's widgets as a student does, for the tests
// and benchmarks that sit an attempt: entering an item's answer, making a
// window active on an X server with no window manager, and finding a tab's
// page.

#include "answerkey.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QWidget>

// The page of the tab at index of a tab control (SSTab1, SSTab2), in its
// stack of pages; nullptr past the last.
inline QWidget *pageOf(const QWidget *tabs, int index)
{
    return tabs->findChild<QStackedWidget *>(QStringLiteral("pages"))->widget(index);
}

// Enters item into window's controls: right (its first accepted answer, or
// its correct box alone) or left blank (an empty box, no box ticked).
inline void enterAnswer(const QWidget &window, const ExamItem &item, bool right)
{
    const int number = item.number.number();
    if (item.kind == ItemKind::TypedAnswer) {
        window.findChild<QLineEdit *>(QStringLiteral("Text(%1)").arg(number))
                ->setText(right ? item.accepted.first() : QString());
        return;
    }
    for (int box = 1; box <= item.boxCount; ++box)
        window.findChild<QCheckBox *>(QStringLiteral("chkMavo%1(%2)").arg(number).arg(box))
                ->setChecked(right && box == item.correctBox);
}

// Shown and made the active window; with no window manager on the test's X
// server nothing activates a window but the program itself, and the X server
// gives the focus only to a window that is mapped, so the request follows
// the exposure and is repeated should the server not have taken it.
inline bool activate(QWidget *window)
{
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    for (int tries = 0; tries < 3; ++tries) {
        window->activateWindow();
        if (QTest::qWaitForWindowActive(window, 2000))
            return true;
    }
    return false;
}
