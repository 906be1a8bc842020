#pragma once

// The paper's worked solutions, one <section class="solution" id="sN"> per
// problem N, made by the content tools from content/solutions.md and built
// into the program (content/solutions.html): not a file beside the paper,
// where the paper's own scripts could fetch them before the answers are
// marked.

#include <QString>

// Empty if the program was built without them.
QString workedSolutions();
