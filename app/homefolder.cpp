#include "homefolder.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <mutex>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isUnset(const char *name)
{
    return qEnvironmentVariableIsEmpty(name);
}

void setIfUnset(const char *name, const QByteArray &value)
{
    if (isUnset(name))
        qputenv(name, value);
}

// A runtime folder Qt and the sound system may use: a real folder (not a
// link), the user's own, closed to everyone else.
bool usableRuntimeFolder(const QByteArray &path)
{
    struct stat status;
    return !path.isEmpty() && ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode)
        && status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
}

// Empties the folder open as fd, links and all, never following a link out
// of it; closes fd.
void emptyFolder(int fd)
{
    DIR *folder = ::fdopendir(fd);
    if (!folder) {
        ::close(fd);
        return;
    }
    while (const dirent *entry = ::readdir(folder)) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        if (::unlinkat(fd, name, 0) == 0 || errno != EISDIR)
            continue;
        const int below = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (below >= 0) {
            emptyFolder(below);
            ::unlinkat(fd, name, AT_REMOVEDIR);
        }
    }
    ::closedir(folder);
}

// The program's own runtime folder, made when the session has none, and
// removed at exit (or at the exit deadline, from its thread: so it is never
// destroyed) by what it is, not by its name: the temporary folder may
// be open to others, who could put a link to a folder of theirs (or of the
// user's) in its place.
class PrivateRuntimeFolder
{
public:
    PrivateRuntimeFolder()
    {
        QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/mavo-runtime-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            return;
        m_fd = ::open(pattern.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat status;
        if (m_fd < 0 || ::fstat(m_fd, &status) != 0) {
            ::rmdir(pattern.constData());
            return;
        }
        m_path = pattern;
        m_device = status.st_dev;
        m_inode = status.st_ino;
    }

    const QByteArray &path() const { return m_path; }

    // From the main thread at exit, or from the exit deadline's; once.
    void remove()
    {
        const std::lock_guard<std::mutex> once(m_removing);
        if (m_fd < 0)
            return;
        emptyFolder(::dup(m_fd));
        // The name is removed only while it still names this very folder;
        // a folder that is empty by now is all rmdir could ever remove.
        struct stat status;
        if (::lstat(m_path.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_dev == m_device
            && status.st_ino == m_inode)
            ::rmdir(m_path.constData());
        ::close(m_fd);
        m_fd = -1;
    }

private:
    std::mutex m_removing;
    int m_fd = -1;
    QByteArray m_path;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

PrivateRuntimeFolder *g_runtime = nullptr;

} // namespace

// What would be left in the home otherwise, and how it is not:
// - no shader caches, Qt's or Mesa's, on an X display with OpenGL;
// - with no session bus (an empty address is none), none is started (the
//   D-Bus library would otherwise launch one that outlives the program and
//   writes to ~/.dbus); a screen reader needs a session bus, so there is
//   none to reach anyway;
// - with no runtime folder, or one that is not the user's own and private,
//   a private one of the program's own, removed at exit, so that Qt does not
//   make one in the temporary folder and the sound system does not put its
//   own in ~/.config;
// - with no cookie of the sound system's in the home, none is written there:
//   its client reads a cookie of zeros instead (one it cannot read whole, as
//   /dev/null, it would make anew in the home); a local sound server knows
//   the user by the socket's credentials, not by the cookie.
void keepFilesOutOfHome()
{
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    setIfUnset("MESA_SHADER_CACHE_DISABLE", "true");
    setIfUnset("MESA_GLSL_CACHE_DISABLE", "true");
    setIfUnset("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
    if (!usableRuntimeFolder(qgetenv("XDG_RUNTIME_DIR"))) {
        auto *runtime = new PrivateRuntimeFolder;
        if (!runtime->path().isEmpty()) {
            g_runtime = runtime;
            std::atexit(removePrivateRuntimeFolder);
            qputenv("XDG_RUNTIME_DIR", runtime->path());
        } else {
            delete runtime;
            qunsetenv("XDG_RUNTIME_DIR");
        }
    }
    if (isUnset("PULSE_COOKIE")) {
        const QByteArray config = isUnset("XDG_CONFIG_HOME") ? qgetenv("HOME") + "/.config" : qgetenv("XDG_CONFIG_HOME");
        if (::access((config + "/pulse/cookie").constData(), F_OK) != 0)
            qputenv("PULSE_COOKIE", "/dev/zero");
    }
}

void removePrivateRuntimeFolder()
{
    if (g_runtime)
        g_runtime->remove();
}
