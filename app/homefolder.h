#pragma once

// The exam leaves nothing in the student's home, on any desktop. Called
// before the application object exists (Program::prepare does).

void keepFilesOutOfHome();

// Removes the runtime folder keepFilesOutOfHome made, if it made one; at
// exit this happens anyway, but a program cut short calls it itself.
void removePrivateRuntimeFolder();
