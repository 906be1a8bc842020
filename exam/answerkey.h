#pragma once

// The paper's fixed answer key: 39 marked items, each answered either by a
// typed answer (one answer box, Text(n)) or by ticking one box of a check-box
// group (chkMavoNN). The marking, the window's tab captions and its check-box
// groups all read this one table.

#include <QString>
#include <QStringList>

#include <vector>

enum class ItemKind { TypedAnswer, TickedChoice };

struct ExamItem
{
    int number = 0;          // 1 to 39: tab of SSTab2, Text(n), pctマル(n)
    QString tabCaption;      // "1-ｱ": problem, hyphen-minus, half-width katakana cells
    ItemKind kind = ItemKind::TypedAnswer;
    QStringList accepted;    // TypedAnswer: exact strings that count as right
    QString group;           // TickedChoice: check-box array name, "chkMavo16"
    int boxCount = 0;        // TickedChoice: 4 or 10 boxes, indexed from 1
    int correctBox = 0;      // TickedChoice: the one box that must be ticked alone
    int points = 0;
};

class AnswerKey
{
public:
    static constexpr int ItemCount = 39;

    // Items 1 to 39 in order.
    static const std::vector<ExamItem> &items();
    // n is 1 to 39.
    static const ExamItem &item(int n);
};
