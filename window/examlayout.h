#pragma once

// Where every control of the exam window stands, in twips: one table per
// container. Each place is a named constant, so a misspelt place does not
// compile; the name inside is the control's objectName. What differs from
// item to item on SSTab2 (a narrow answer box, the index of an answer
// label, the frame a check-box group stands in) is here too, by item.

#include "itemnumber.h"
#include "twips.h"

#include <array>

namespace ExamLayout {

// The client area, below the menu bar.
constexpr int ClientWidth = 11880;
constexpr int ClientHeight = 8310;

// Controls placed directly on the window, relative to its client area.
namespace Window {
inline constexpr Placement StartButton{u"cmdスタート", 600, 1080, 1215, 495};
inline constexpr Placement TimeFrame{u"Label1", 360, 1800, 1695, 375};
inline constexpr Placement RemainingTime{u"lbl秒", 960, 1800, 735, 375};
inline constexpr Placement ScoreButton{u"cmd得点", 600, 3360, 1215, 495};
inline constexpr Placement AverageNote{u"Label4", 360, 4080, 1815, 255};
inline constexpr Placement ScoreUnit{u"Label2", 600, 4440, 1215, 375};
inline constexpr Placement Score{u"lbl得点", 840, 4440, 180, 285}; // grows rightwards with its caption
inline constexpr Placement PassRateButton{u"cmd合格率", 600, 6000, 1215, 495};
inline constexpr Placement QuestionTabs{u"SSTab1", 2400, 0, 9495, 6255};
inline constexpr Placement AnswerTabs{u"SSTab2", 2400, 6360, 9495, 1935};
} // namespace Window

// Tab height of both containers: 520 hundredths of a millimetre.
constexpr int TabHeight = 295;

// SSTab1, relative to the container (tab strip included).
namespace QuestionTab {
inline constexpr Placement QuestionView{u"Scriptlet1", 120, 480, 9255, 5655};
inline constexpr Placement Figure1{u"Picture1", 2280, 1560, 4935, 3375};
inline constexpr Placement Figure2{u"Picture2", 1680, 840, 6015, 4695};
} // namespace QuestionTab

// On every tab of SSTab2, relative to the container.
inline constexpr Placement AnswerLabel{u"Label3", 1560, 1320, 495, 255};
inline constexpr Placement AnswerBox{u"Text", 2280, 1200, 4695, 495};
inline constexpr int NarrowAnswerBoxWidth = 4575;
inline constexpr Placement CircleMark{u"pctマル", 600, 1200, 495, 495};

// The typed items whose Text(n) is NarrowAnswerBoxWidth wide.
inline constexpr std::array<ItemNumber, 5> NarrowAnswerBoxes{
        ItemNumber(2), ItemNumber(5), ItemNumber(9), ItemNumber(27), ItemNumber(30)};

constexpr bool hasNarrowAnswerBox(ItemNumber item)
{
    for (ItemNumber narrow : NarrowAnswerBoxes) {
        if (narrow == item)
            return true;
    }
    return false;
}

// The index of a typed item's Label3. The form numbered its "答え" labels
// in item order and gave up only item 16's index; the later ticked items
// keep theirs as gaps (26, 29 to 32).
constexpr int answerLabelIndex(ItemNumber item)
{
    return item.number() <= 15 ? item.number() - 1 : item.number() - 2;
}

// The check-box frames Frame1 to Frame6, one for each ticked item, relative
// to SSTab2; their boxes relative to the frame.
struct FramePlacement
{
    QStringView name;
    ItemNumber item; // whose group stands in it
    int left;
    int width;
    std::array<int, 10> boxLefts; // four-box groups use the first four
    int boxWidth;
};

constexpr int FrameTop = 960;
constexpr int FrameHeight = 855;
constexpr int BoxTop = 360;
constexpr int BoxHeight = 255;

constexpr std::array<int, 10> halfInchSteps(int first)
{
    std::array<int, 10> lefts{};
    for (int i = 0; i < 10; ++i)
        lefts[i] = first + 720 * i;
    return lefts;
}

inline constexpr std::array<FramePlacement, 6> Frames{{
    {u"Frame1", ItemNumber(16), 1440, 6975, {960, 2400, 3960, 5520}, 1095},
    {u"Frame2", ItemNumber(28), 1560, 6735, {960, 2400, 3960, 5520}, 1095},
    {u"Frame3", ItemNumber(31), 1440, 7335, halfInchSteps(240), 495},
    {u"Frame4", ItemNumber(32), 1440, 7455, halfInchSteps(360), 495},
    {u"Frame5", ItemNumber(33), 1440, 7455, halfInchSteps(360), 495},
    {u"Frame6", ItemNumber(34), 1440, 7455, halfInchSteps(360), 495},
}};

// The frame of a ticked item; at() throws for an item that has none.
inline const FramePlacement &frameOf(ItemNumber item)
{
    std::size_t i = 0;
    while (i < Frames.size() && Frames[i].item != item)
        ++i;
    return Frames.at(i);
}

} // namespace ExamLayout
