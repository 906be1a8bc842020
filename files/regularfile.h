#pragma once

// Opening a regular file the program reads from outside: the question paper,
// a name its page asks for in the paper's folder, the chime. Nothing it is given can
// hold the program up or lead it out of the folder:
// - the name is looked up once, without opening what it names (so neither a
//   named pipe waiting for a writer nor a device is ever opened), and only a
//   regular file is opened, from that very lookup, never again by name: a
//   link swapped in meanwhile changes nothing;
// - where the lookup really landed is checked against the folder;
// - a file over the size limit is refused, so that neither the check of the
//   paper nor the page's reading of it takes long or takes much memory.
// Linux only (it asks /proc where a descriptor points). Qt Core only.

#include <QFile>
#include <QString>

#include <memory>

struct OpenedFile
{
    enum class Trouble { None, Outside, Missing, Unreadable, NotAFile, TooLarge };

    Trouble trouble = Trouble::None;
    QString problem;             // in plain words after the file's name, e.g. "is a folder"
    QString path;                // where the name led, for messages
    std::unique_ptr<QFile> file; // open for reading when trouble is None
};

// Larger than any paper, figure or chime will be, small enough to read at
// once.
inline constexpr qint64 RegularFileSizeLimit = 16 * 1024 * 1024;

// The file named by name (decoded, "/" between folders) below folder (a
// canonical path). A name with "." or ".." among its parts lies outside.
OpenedFile openInFolder(const QString &folder, const QString &name);

// The file at path wherever it lies (the paper or the chime the program was
// given), of at most limit bytes.
OpenedFile openRegularFile(const QString &path, qint64 limit = RegularFileSizeLimit);
