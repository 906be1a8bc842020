#pragma once

// The files the program is made of, each name written once, and where they
// are: the program's own folder holds the program, its chime and the module
// of its question view; the data folder holds the question paper, its
// figures and the help text. The data folder is found from the program's
// folder at run time, so the same build runs from the build tree and from
// any installation prefix.

#include <QString>
#include <QStringView>

namespace ProgramFiles {
// In the data folder, beside the figures.
inline constexpr QStringView Paper = u"00Mavo.dat";
inline constexpr QStringView HelpText = u"Mavo.txt";
// In the program's own folder, beside the program.
inline constexpr QStringView Chime = u"Zikan.wav";
// In a folder of its own below the program's: a shared object right in
// lib/mavo would have the package run ldconfig for it, which it never needs.
inline constexpr QStringView QuestionViewModule = u"plugins/questionview.so";
} // namespace ProgramFiles

// folder with exactly one trailing "/": added when missing, never doubled.
QString withTrailingSlash(const QString &folder);

struct ProgramFolders
{
    QString program; // absolute, with one trailing "/": GetAppFolder
    QString data;    // absolute, with one trailing "/"
    bool installed = false; // else the program runs from its build tree

    // The program in programFolder, its data at dataFromProgram: a path
    // relative to the program's folder ("../content", "../../share/mavo"),
    // or an absolute one.
    static ProgramFolders beside(const QString &programFolder, const QString &dataFromProgram);

    QString paper() const { return data + ProgramFiles::Paper.toString(); }
    QString chime() const { return program + ProgramFiles::Chime.toString(); }
    QString questionViewModule() const { return program + ProgramFiles::QuestionViewModule.toString(); }
};
