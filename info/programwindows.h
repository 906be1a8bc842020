#pragma once

// The program's windows as the user gets them: the window registry, told
// where the program's data folder is and how to make the information windows
// it opens on demand. The program and its tests put the program together
// through this one class.

#include "windowregistry.h"

class ProgramWindows : public WindowRegistry
{
public:
    // dataFolder holds the question paper, its figures and the help text.
    explicit ProgramWindows(const QString &dataFolder);
};
