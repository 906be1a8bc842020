#pragma once

// Marking an attempt: stops the clock, judges all 39 items against the
// answer key, shows the circle mark of every right item and hides the rest,
// and writes the total (0 to 140) into the score label.

class ExamClock;
class ExamControls;
struct ExamItem;

// Whether the student's current input for item is right: typed answers by
// exact code-unit equality with an accepted string (no trimming or folding
// of any kind), ticked items when the correct box alone is ticked.
bool isRight(const ExamItem &item, const ExamControls &controls);

// The Score button.
void Score(ExamControls &controls, ExamClock &clock);
