#pragma once

// Reading a regular file the program takes from outside: the question paper,
// a name its page asks for in the paper's folder, the chime. Nothing it is
// given can hold the program up, exhaust it or lead it out of the folder:
// - the name is looked up once, without opening what it names (so neither a
//   named pipe waiting for a writer nor a device is ever opened), and only a
//   regular file is opened, from that very lookup, never again by name: a
//   link swapped in meanwhile changes nothing;
// - where the lookup really landed is checked against the folder;
// - a file of the system's own (under /proc or /sys), which may claim no
//   size and never end, is refused like a device;
// - a file over the size limit is refused: at most the limit and one byte
//   are ever read, whatever size the file claims or grows to, so that
//   neither the check nor the page's reading takes long or much memory;
// - the bytes read are what the program then uses (checks, serves, plays):
//   the file is never opened again by name.
// Linux only (it asks /proc where a descriptor points). Qt Core only.

#include <QByteArray>
#include <QString>

struct ReadFile
{
    enum class Trouble { None, Outside, Missing, Unreadable, NotAFile, TooLarge };

    Trouble trouble = Trouble::None;
    QString problem;  // in plain words after the file's name, e.g. "is a folder"
    QString path;     // where the name led, for messages
    QByteArray bytes; // the whole file when trouble is None
};

// Larger than any paper, figure or chime will be, small enough to read at
// once and keep.
inline constexpr qint64 RegularFileSizeLimit = 16 * 1024 * 1024;

// The file named by name (decoded, "/" between folders) below folder (a
// canonical path). A name with "." or ".." among its parts lies outside.
ReadFile readInFolder(const QString &folder, const QString &name);

// The file at path wherever it lies (the paper or the chime the program was
// given), of at most limit bytes.
ReadFile readRegularFile(const QString &path, qint64 limit = RegularFileSizeLimit);
