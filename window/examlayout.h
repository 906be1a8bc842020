#pragma once

// Where every control of the exam window stands, in twips: one table per
// container. Each place is a named constant, so a misspelt place does not
// compile; the name inside is the control's objectName. What differs from
// item to item (a narrow answer box, which frame a check-box group stands
// in) is in the answer key's table.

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

// The check-box frames Frame1 to Frame6 of the ticked items, relative to
// SSTab2; their boxes relative to the frame.
struct FramePlacement
{
    QStringView name;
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
    {u"Frame1", 1440, 6975, {960, 2400, 3960, 5520}, 1095},
    {u"Frame2", 1560, 6735, {960, 2400, 3960, 5520}, 1095},
    {u"Frame3", 1440, 7335, halfInchSteps(240), 495},
    {u"Frame4", 1440, 7455, halfInchSteps(360), 495},
    {u"Frame5", 1440, 7455, halfInchSteps(360), 495},
    {u"Frame6", 1440, 7455, halfInchSteps(360), 495},
}};

} // namespace ExamLayout
