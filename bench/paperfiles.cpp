// What the paper's files cost the program's own process: the question view
// showing a paper of 250 images and a preloaded sound that all name one
// 16 MB file of its folder, against the same markup naming a 1 KB file,
// measured in the same process, the two taking turns. Each run is a fresh
// view; its figure is the most the process was resident while the page
// took its files, less what it was resident before the view. Prints both
// medians and their difference; exits 1 when the difference passes the
// bound the paper's scheme keeps (PaperScheme::HeldLimit).
//
//   bench_paper_files [--runs=N]     (5 by default; off screen or on a display)

#include "benchprobe.h"
#include "paperscheme.h"
#include "questionview.h"
#include "viewtestapplication.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineProfile>
#include <QtEndian>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {


// A WAV file of silence, bytes long in all.
QByteArray silence(qint64 bytes)
{
    QByteArray wav(bytes, '\0');
    wav.replace(0, 4, "RIFF");
    qToLittleEndian(quint32(bytes - 8), wav.data() + 4);
    wav.replace(8, 8, "WAVEfmt ");
    qToLittleEndian(quint32(16), wav.data() + 16);
    qToLittleEndian(quint16(1), wav.data() + 20);
    qToLittleEndian(quint16(1), wav.data() + 22);
    qToLittleEndian(quint32(8000), wav.data() + 24);
    qToLittleEndian(quint32(16000), wav.data() + 28);
    qToLittleEndian(quint16(2), wav.data() + 32);
    qToLittleEndian(quint16(16), wav.data() + 34);
    wav.replace(36, 4, "data");
    qToLittleEndian(quint32(bytes - 44), wav.data() + 40);
    return wav;
}

// A paper folder whose paper names sound.wav 251 times, sound.wav being
// bytes long; the paper's path, empty if it could not be written.
QString writePaper(const QDir &folder, qint64 bytes)
{
    QByteArray body = "<audio src=\"sound.wav\" preload=\"auto\" controls></audio>\n";
    for (int i = 0; i < 250; ++i)
        body += "<img src=\"sound.wav?" + QByteArray::number(i) + "\" width=\"10\" height=\"10\">\n";
    const auto write = [&folder](const QString &name, const QByteArray &contents) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
    };
    const bool written = folder.mkpath(u"."_s) && write(u"sound.wav"_s, silence(bytes))
        && write(u"00Mavo.dat"_s, "<!DOCTYPE html>\n<html><head><meta charset=\"UTF-8\"><title>数学</title></head><body>\n"
                                          + body + "</body></html>\n");
    return written ? folder.filePath(u"00Mavo.dat"_s) : QString();
}

// The most the process grew by while a fresh view showed the paper at path
// and served its requests, in bytes; -1 if the page never loaded.
qint64 growthShowing(const QString &path)
{
    const qint64 before = BenchProbe::statusKiB("VmRSS") * 1024;
    qint64 largest = before;
    QuestionView view(path);
    const auto *served =
            dynamic_cast<const PaperSchemeHandler *>(view.page()->profile()->urlSchemeHandler(PaperScheme::Name));
    QTimer sampler;
    sampler.callOnTimeout([&] { largest = std::max(largest, BenchProbe::statusKiB("VmRSS") * 1024); });
    sampler.start(5);
    view.resize(600, 400);
    view.show();
    QSignalSpy loads(&view, &QWebEngineView::loadFinished);
    if (!loads.wait(60000) || !served)
        return -1;
    // Until every request has ended: only the paper itself is held then.
    if (!QTest::qWaitFor([served] { return served->heldBytes() < 1024 * 1024; }, 60000))
        return -1;
    return largest - before;
}

double median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : double(values.at(values.size() / 2));
}

} // namespace

int main(int argc, char *argv[])
{
    ViewTestApplication app(argc, argv);
    int runs = 5;
    for (const QString &argument : QCoreApplication::arguments().mid(1)) {
        if (argument.startsWith(u"--runs="_s))
            runs = std::max(1, argument.mid(7).toInt());
    }
    QTemporaryDir dir;
    const QString large = writePaper(QDir(dir.filePath(u"large"_s)), RegularFileSizeLimit);
    const QString small = writePaper(QDir(dir.filePath(u"small"_s)), 1024);
    if (!dir.isValid() || large.isEmpty() || small.isEmpty()) {
        std::fprintf(stderr, "bench_paper_files: cannot write the papers\n");
        return 2;
    }
    // The engine started once before anything is measured.
    if (growthShowing(small) < 0) {
        std::fprintf(stderr, "bench_paper_files: the paper never loaded\n");
        return 2;
    }
    QList<qint64> largeGrowth;
    QList<qint64> smallGrowth;
    for (int run = 0; run < runs; ++run) {
        for (const bool isLarge : {run % 2 == 0, run % 2 != 0}) { // each goes first in turn
            const qint64 growth = growthShowing(isLarge ? large : small);
            if (growth < 0) {
                std::fprintf(stderr, "bench_paper_files: the paper never loaded\n");
                return 2;
            }
            (isLarge ? largeGrowth : smallGrowth) << growth;
        }
    }
    constexpr double MiB = 1024.0 * 1024.0;
    const double difference = median(largeGrowth) - median(smallGrowth);
    std::printf("250 images and a preloaded sound, resident growth of the main process (median of %d):\n"
                "  one 16 MB file  %.1f MiB\n  one 1 KB file   %.1f MiB (baseline)\n"
                "  difference      %.1f MiB, bound %.0f MiB: %s\n",
                runs, median(largeGrowth) / MiB, median(smallGrowth) / MiB, difference / MiB,
                PaperScheme::HeldLimit / MiB, difference <= PaperScheme::HeldLimit ? "met" : "MISSED");
    return difference <= PaperScheme::HeldLimit ? 0 : 1;
}
