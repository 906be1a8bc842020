#pragma once

// Once the event loop has ended, the program has a moment to end in: the
// libraries' own threads (the sound system's among them) are joined as the
// process exits, and one that is stuck would keep an ended exam alive for
// good, its windows gone. Past the deadline the private runtime folder is
// removed and the process ends with the exit code it was going to have.

#include <chrono>

void endWithin(std::chrono::milliseconds deadline, int exitCode);
