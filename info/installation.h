#pragma once

// The files that make up this program where it really runs, as the help
// window lists them: the question paper, the program, its chime, the help
// text, and the shared libraries it is built on, each with its size and
// date read from the file itself. Nothing here is fixed at build time except
// the file names the program is made of; sizes, dates and the libraries'
// folder are whatever the machine holds.

#include "programfiles.h"

#include <QDateTime>
#include <QString>

#include <array>

struct ListedFile
{
    QString name;
    qint64 bytes = -1;  // -1: not found
    QDateTime modified; // local time

    bool found() const { return bytes >= 0; }
};

struct Installation
{
    bool installed = true; // else a build, run from its build tree
    QString programFolder; // the program and its chime
    QString dataFolder;    // the paper, its figures and the help text
    QString launcher;      // what starts the program: bin/mavo, or in a build the program itself
    bool launcherOnPath = false; // `mavo` typed in a terminal of a login starts this installation
    bool inMenu = false;         // the desktop's application menu lists it
    QString libraryFolder; // the shared libraries below

    ListedFile paper;
    std::array<ListedFile, 3> controlLibraries; // sound, controls, paper view
    ListedFile program;
    ListedFile chime;
    std::array<ListedFile, 3> runtimeLibraries; // core, drawing, web engine

    // The program at programFile with its chime beside it, the data in
    // dataFolder, and the libraries as this process has them loaded (or, for
    // one not loaded yet, as the dynamic linker finds it); installed or run
    // from its build tree.
    static Installation read(const QString &programFile, const QString &dataFolder, bool installed);

    // The folders as the student sees them (an installation may be written
    // under a staging root), and from them the launcher and whether a
    // student's login finds it: its `mavo` on the PATH Debian gives a login
    // (the system's folders and ~/.local/bin), and the menus reading the
    // desktop entry from their default folders, showing it only when its
    // `mavo` is found. From the folders alone, never from the environment
    // of the process, so the help text written at install time and the
    // help window always agree.
    void placeIn(const QString &programFolder, const QString &dataFolder);
};
