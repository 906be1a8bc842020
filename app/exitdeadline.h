#pragma once

// Once the event loop has ended, the program has a moment to end in: the
// libraries' own threads (the sound system's among them) are joined as the
// process exits, and one that is stuck would keep an ended exam alive for
// good, its windows gone. Past the deadline the private runtime folder is
// removed and the process ends with the exit code it was going to have.
//
// Nor do the libraries' exit handlers run at all: once the application
// object is gone, the process ends at once (endProgram). A sound server
// stopped or gone in the middle of a ring leaves the sound system's thread
// waiting inside it, and the sound system's own handler, tearing it down
// at exit beneath that thread, aborts: a crash and a core dump at the end
// of every such exam, and the runtime folder left behind.

#include <chrono>

void endWithin(std::chrono::milliseconds deadline, int exitCode);

// Ends the process with exitCode now, the private runtime folder removed and
// the output written out, without the libraries' exit handlers. After the
// application object is gone.
[[noreturn]] void endProgram(int exitCode);
