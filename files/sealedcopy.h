#pragma once

// Bytes the program has checked, handed to a reader that only takes a file
// name (Qt's sound player takes a URL): an anonymous file in memory, sealed
// so that nothing can change it, named through /proc/self/fd. Whatever
// happens to the file they were read from, the reader gets exactly these
// bytes. Linux only. Qt Core only.

#include <QByteArray>
#include <QString>

class SealedCopy
{
public:
    // name shows in /proc, for whoever looks; an invalid copy when the
    // system refused (no memory, no sealing).
    SealedCopy(const char *name, const QByteArray &bytes);
    ~SealedCopy();
    SealedCopy(const SealedCopy &) = delete;
    SealedCopy &operator=(const SealedCopy &) = delete;

    bool isValid() const { return m_fd >= 0; }
    // The name to read the copy by, for as long as this object lives.
    QString path() const;

private:
    int m_fd = -1;
};
