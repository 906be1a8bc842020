#include "programwindows.h"

#include "passlinewindow.h"

ProgramWindows::ProgramWindows()
{
    setPassLineWindowFactory([](int n) { return new PassLineWindow(n); });
}
