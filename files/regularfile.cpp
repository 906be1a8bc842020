#include "regularfile.h"

#include <QDir>

#include <cerrno>
#include <utility>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

QString procPath(int fd)
{
    return u"/proc/self/fd/%1"_s.arg(fd);
}

OpenedFile failed(OpenedFile::Trouble trouble, const QString &path, const QString &problem)
{
    OpenedFile file;
    file.trouble = trouble;
    file.path = path;
    file.problem = problem;
    return file;
}

OpenedFile lookUpFailed(const QString &path, int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return failed(OpenedFile::Trouble::Missing, path, u"is missing"_s);
    return failed(OpenedFile::Trouble::Unreadable, path,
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

// Opens for reading what the lookup found, or says why not.
OpenedFile openLookedUp(Descriptor &found, const QString &path, qint64 limit)
{
    struct stat status;
    if (::fstat(found.get(), &status) != 0)
        return lookUpFailed(path, errno);
    if (!S_ISREG(status.st_mode))
        return failed(OpenedFile::Trouble::NotAFile, path, kindOf(status.st_mode));
    if (status.st_size > limit) {
        return failed(OpenedFile::Trouble::TooLarge, path,
                      u"is %1 MB, more than the %2 MB the program reads"_s.arg(status.st_size / (1024 * 1024))
                          .arg(limit / (1024 * 1024)));
    }

    // Opened again through the lookup's own descriptor: the same file, not
    // whatever the name leads to by now. Non-blocking, though a regular file
    // never waits anyway.
    Descriptor opened(::open(QFile::encodeName(procPath(found.get())).constData(),
                             O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (opened.get() < 0)
        return lookUpFailed(path, errno);

    OpenedFile file;
    file.path = path;
    file.file = std::make_unique<QFile>();
    if (!file.file->open(opened.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return failed(OpenedFile::Trouble::Unreadable, path, u"cannot be read (%1)"_s.arg(file.file->errorString()));
    opened.release();
    return file;
}

} // namespace

OpenedFile openInFolder(const QString &folder, const QString &name)
{
    QStringList parts = name.split(u'/');
    // "sub/" names the folder sub; "a//b" is a/b.
    const bool namesFolder = parts.size() > 1 && parts.last().isEmpty();
    parts.removeAll(QString());
    const QString path = folder + u'/' + parts.join(u'/');
    for (const QString &part : std::as_const(parts)) {
        if (part == u"." || part == u"..")
            return failed(OpenedFile::Trouble::Outside, path, u"lies outside the folder"_s);
        if (part.contains(QChar(0))) // no file can be called that
            return failed(OpenedFile::Trouble::Missing, path, u"is missing"_s);
    }
    if (parts.isEmpty() || namesFolder)
        return failed(OpenedFile::Trouble::NotAFile, path, u"is a folder, not a file"_s);

    // O_PATH looks the name up, following links, and opens nothing.
    Descriptor found(::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC));
    if (found.get() < 0)
        return lookUpFailed(path, errno);
    const QString landed = QFile::symLinkTarget(procPath(found.get()));
    if (!landed.startsWith(folder + u'/'))
        return failed(OpenedFile::Trouble::Outside, landed.isEmpty() ? path : landed,
                      u"lies outside the folder %1"_s.arg(folder));
    return openLookedUp(found, path, RegularFileSizeLimit);
}

OpenedFile openRegularFile(const QString &path, qint64 limit)
{
    Descriptor found(::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC));
    if (found.get() < 0)
        return lookUpFailed(path, errno);
    return openLookedUp(found, path, limit);
}
