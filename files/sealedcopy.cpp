#include "sealedcopy.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

SealedCopy::SealedCopy(const char *name, const QByteArray &bytes)
{
    const int fd = ::memfd_create(name, MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    if (written != bytes.size()
        || ::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

SealedCopy::~SealedCopy()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString SealedCopy::path() const
{
    return isValid() ? QStringLiteral("/proc/self/fd/%1").arg(m_fd) : QString();
}
