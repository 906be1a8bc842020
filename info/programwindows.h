#pragma once

// The program's windows as the user gets them: the window registry, told
// how to make the information windows it opens on demand. The program and
// its tests put the program together through this one class.

#include "windowregistry.h"

class ProgramWindows : public WindowRegistry
{
public:
    ProgramWindows();
};
