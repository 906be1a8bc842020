#include "programfiles.h"

#include <QDir>

QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

ProgramFolders ProgramFolders::beside(const QString &programFolder, const QString &dataFromProgram)
{
    const QDir program(QDir::cleanPath(QDir(programFolder).absolutePath()));
    ProgramFolders folders;
    folders.program = withTrailingSlash(program.path());
    folders.data = withTrailingSlash(QDir::cleanPath(program.absoluteFilePath(dataFromProgram)));
    return folders;
}
