#include "regularfile.h"

#include <QFile>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A descriptor closed when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }

private:
    int m_fd;
};

QString procPath(int fd)
{
    return u"/proc/self/fd/%1"_s.arg(fd);
}

ReadFile failed(ReadFile::Trouble trouble, const QString &path, const QString &problem)
{
    ReadFile file;
    file.trouble = trouble;
    file.path = path;
    file.problem = problem;
    return file;
}

ReadFile lookUpFailed(const QString &path, int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return failed(ReadFile::Trouble::Missing, path, u"is missing"_s);
    return failed(ReadFile::Trouble::Unreadable, path,
                  u"cannot be read (%1)"_s.arg(QString::fromLocal8Bit(std::strerror(error))));
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return u"is a folder, not a file"_s;
    if (S_ISFIFO(mode))
        return u"is a named pipe, not a file"_s;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return u"is a device, not a file"_s;
    if (S_ISSOCK(mode))
        return u"is a socket, not a file"_s;
    return u"is not a regular file"_s;
}

// The file systems whose files are the kernel's own: they may say they are
// empty and never end, or change as they are read.
bool isSystemFiles(int fd)
{
    struct statfs system;
    if (::fstatfs(fd, &system) != 0)
        return false;
    switch (system.f_type) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case EFIVARFS_MAGIC:
        return true;
    default:
        return false;
    }
}

QString sizeInWords(qint64 bytes)
{
    return bytes >= 1024 * 1024 ? u"%1 MB"_s.arg(bytes / (1024 * 1024)) : u"%1 bytes"_s.arg(bytes);
}

// bytes: the file's size where it is known.
ReadFile tooLarge(const QString &path, qint64 limit, qint64 bytes = -1)
{
    const QString size = bytes >= 0 ? u"is %1, more"_s.arg(sizeInWords(bytes)) : u"is more"_s;
    return failed(ReadFile::Trouble::TooLarge, path,
                  u"%1 than the %2 the program reads"_s.arg(size, sizeInWords(limit)));
}

// Reads what the lookup found, or says why not.
ReadFile readLookedUp(Descriptor &found, const QString &path, qint64 limit)
{
    struct stat status;
    if (::fstat(found.get(), &status) != 0)
        return lookUpFailed(path, errno);
    if (!S_ISREG(status.st_mode))
        return failed(ReadFile::Trouble::NotAFile, path, kindOf(status.st_mode));
    if (isSystemFiles(found.get()))
        return failed(ReadFile::Trouble::NotAFile, path, u"is one of the system's own files, not a file"_s);
    if (status.st_size > limit)
        return tooLarge(path, limit, status.st_size);

    // Opened again through the lookup's own descriptor: the same file, not
    // whatever the name leads to by now. Non-blocking, though a regular file
    // never waits anyway.
    Descriptor opened(::open(QFile::encodeName(procPath(found.get())).constData(),
                             O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (opened.get() < 0)
        return lookUpFailed(path, errno);

    // One byte past the limit tells a file that has grown too large since
    // its size was read.
    ReadFile file;
    file.path = path;
    file.bytes.resize(qsizetype(std::min<qint64>(status.st_size, limit) + 1));
    qsizetype filled = 0;
    for (;;) {
        if (filled == file.bytes.size()) {
            if (filled > limit)
                return tooLarge(path, limit);
            file.bytes.resize(std::min<qsizetype>(filled * 2 + 4096, qsizetype(limit) + 1));
        }
        const ssize_t got = ::read(opened.get(), file.bytes.data() + filled, size_t(file.bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failed(ReadFile::Trouble::Unreadable, path,
                          u"cannot be read (%1)"_s.arg(QString::fromLocal8Bit(std::strerror(errno))));
        if (got == 0)
            break;
        filled += got;
    }
    file.bytes.truncate(filled);
    return file;
}

} // namespace

ReadFile readInFolder(const QString &folder, const QString &name)
{
    QStringList parts = name.split(u'/');
    // "sub/" names the folder sub; "a//b" is a/b.
    const bool namesFolder = parts.size() > 1 && parts.last().isEmpty();
    parts.removeAll(QString());
    const QString path = folder + u'/' + parts.join(u'/');
    for (const QString &part : std::as_const(parts)) {
        if (part == u"." || part == u"..")
            return failed(ReadFile::Trouble::Outside, path, u"lies outside the folder"_s);
        if (part.contains(QChar(0))) // no file can be called that
            return failed(ReadFile::Trouble::Missing, path, u"is missing"_s);
    }
    if (parts.isEmpty() || namesFolder)
        return failed(ReadFile::Trouble::NotAFile, path, u"is a folder, not a file"_s);

    // O_PATH looks the name up, following links, and opens nothing.
    Descriptor found(::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC));
    if (found.get() < 0)
        return lookUpFailed(path, errno);
    const QString landed = QFile::symLinkTarget(procPath(found.get()));
    if (!landed.startsWith(folder + u'/'))
        return failed(ReadFile::Trouble::Outside, landed.isEmpty() ? path : landed,
                      u"lies outside the folder %1"_s.arg(folder));
    return readLookedUp(found, path, RegularFileSizeLimit);
}

ReadFile readRegularFile(const QString &path, qint64 limit)
{
    Descriptor found(::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC));
    if (found.get() < 0)
        return lookUpFailed(path, errno);
    return readLookedUp(found, path, limit);
}
