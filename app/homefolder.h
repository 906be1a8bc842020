#pragma once

// The exam leaves nothing in the student's home, on any desktop. Called
// before the application object exists (Program::prepare does).

void keepFilesOutOfHome();
