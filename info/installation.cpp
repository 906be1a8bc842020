#include "installation.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>
#include <link.h>

using namespace Qt::StringLiterals;

namespace {

ListedFile listed(const QString &path)
{
    const QFileInfo info(path);
    ListedFile file;
    file.name = info.fileName();
    if (info.isFile()) {
        file.bytes = info.size();
        file.modified = info.lastModified();
    }
    return file;
}

// The real file behind a library's soname ("libQt6Core.so.6"), through the
// dynamic linker: the copy already loaded, or the one it would load.
QString libraryPath(const QString &soname)
{
    void *handle = dlopen(soname.toLocal8Bit().constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle)
        return QString();
    QString path;
    link_map *map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name)
        path = QFileInfo(QString::fromLocal8Bit(map->l_name)).canonicalFilePath();
    dlclose(handle);
    return path;
}

ListedFile qtLibrary(QStringView module, QString *folder)
{
    const QString soname = u"libQt%1%2.so.%1"_s.arg(QT_VERSION_MAJOR).arg(module);
    const QString path = libraryPath(soname);
    if (path.isEmpty()) {
        ListedFile missing;
        missing.name = soname;
        return missing;
    }
    if (folder->isEmpty())
        *folder = QFileInfo(path).absolutePath();
    return listed(path);
}

} // namespace

Installation Installation::read(const QString &programFile, const QString &dataFolder, bool installed)
{
    Installation installation;
    installation.installed = installed;
    const QString programFolder = QFileInfo(programFile).absolutePath();
    installation.programFolder = withTrailingSlash(programFolder);
    installation.dataFolder = withTrailingSlash(QDir::cleanPath(dataFolder));

    installation.paper = listed(QDir(dataFolder).filePath(ProgramFiles::Paper.toString()));
    installation.program = listed(programFile);
    installation.chime = listed(QDir(programFolder).filePath(ProgramFiles::Chime.toString()));

    QString libraryFolder;
    installation.controlLibraries = {
        qtLibrary(u"Multimedia", &libraryFolder),
        qtLibrary(u"Widgets", &libraryFolder),
        qtLibrary(u"WebEngineWidgets", &libraryFolder),
    };
    installation.runtimeLibraries = {
        qtLibrary(u"Core", &libraryFolder),
        qtLibrary(u"Gui", &libraryFolder),
        qtLibrary(u"WebEngineCore", &libraryFolder),
    };
    installation.libraryFolder = libraryFolder.isEmpty() ? QString() : withTrailingSlash(libraryFolder);
    return installation;
}
