#include "installation.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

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

bool sameFolder(const QString &a, const QString &b)
{
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

// Whether the launcher's folder is one a student's login puts on the PATH
// on Debian: the system's, or ~/.local/bin, which ~/.profile adds at login
// once it exists (and the installation made it). Not the PATH of the shell
// that happens to install or run the program: the help window and the help
// text written at install time must say the same.
bool onLoginPath(const QString &launcher)
{
    const QString folder = QFileInfo(launcher).absolutePath();
    const QStringList login{u"/usr/local/bin"_s, u"/usr/bin"_s, u"/bin"_s, QDir::homePath() + u"/.local/bin"_s};
    return std::any_of(login.begin(), login.end(), [&folder](const QString &entry) { return sameFolder(entry, folder); });
}

// Whether the desktop entry lies where the menus read entries by the
// desktop's defaults (the system's data folders and ~/.local/share), for
// the same reason.
bool whereMenusLook(const QString &desktopEntry)
{
    const QString folder = QFileInfo(desktopEntry).absolutePath();
    const QStringList menus{u"/usr/local/share/applications"_s, u"/usr/share/applications"_s,
                            QDir::homePath() + u"/.local/share/applications"_s};
    return std::any_of(menus.begin(), menus.end(), [&folder](const QString &menu) { return sameFolder(menu, folder); });
}

} // namespace

void Installation::placeIn(const QString &programFolderSeen, const QString &dataFolderSeen)
{
    programFolder = withTrailingSlash(programFolderSeen);
    dataFolder = withTrailingSlash(QDir::cleanPath(dataFolderSeen));
    if (!installed) {
        launcher = programFolder + u"mavo"_s;
        launcherOnPath = inMenu = false;
        return;
    }
    launcher = QDir::cleanPath(programFolder + QStringLiteral(MAVO_LAUNCHER_FROM_PROGRAM));
    launcherOnPath = onLoginPath(launcher);
    inMenu = launcherOnPath && whereMenusLook(QDir::cleanPath(dataFolder + QStringLiteral(MAVO_DESKTOP_ENTRY_FROM_DATA)));
}

Installation Installation::read(const QString &programFile, const QString &dataFolder, bool installed)
{
    Installation installation;
    installation.installed = installed;
    const QString programFolder = QFileInfo(programFile).absolutePath();
    installation.placeIn(programFolder, dataFolder);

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
