#include "programwindows.h"

#include "helpwindow.h"
#include "installation.h"
#include "passlinewindow.h"

#include <QCoreApplication>
#include <QDir>

ProgramWindows::ProgramWindows(const QString &dataFolder)
    : WindowRegistry(QDir(dataFolder).filePath(ProgramFiles::Paper.toString()))
{
    setPassLineWindowFactory([](int n) { return new PassLineWindow(n); });
    setHelpWindowFactory([dataFolder] {
        return new HelpWindow(Installation::read(QCoreApplication::applicationFilePath(), dataFolder));
    });
}
