// The clock has the chime opened once a second for the whole exam. Opening
// the file that is already open must cost next to nothing: less than one
// look at the file on disk (a stat), the cheapest thing that touches it.
// Both are measured here, in the same run, and compared.

#include "soundplayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSoundEffect>

#include <cstdio>

namespace {

constexpr int Rounds = 200000;

template<typename F>
double nanosecondsPerCall(F &&call)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Rounds; ++i)
        call();
    return double(timer.nsecsElapsed()) / Rounds;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString sound = QStringLiteral(MAVO_CONTENT_DIR "/Zikan.wav");

    SoundPlayer player;
    player.setFileName(sound);
    player.command(QStringLiteral("Open"));

    volatile bool exists = false;
    const double stat = nanosecondsPerCall([&] { exists = QFileInfo::exists(sound); });
    const double reopen = nanosecondsPerCall([&] {
        player.setFileName(sound);
        player.command(QStringLiteral("Open"));
    });

    const double ratio = reopen / stat;
    std::printf("stat of the sound file:      %8.1f ns\n", stat);
    std::printf("Open of the open sound file: %8.1f ns\n", reopen);
    std::printf("ratio %.3f (target below 1.0): %s\n", ratio, ratio < 1.0 ? "met" : "MISSED");
    return ratio < 1.0 && exists ? 0 : 1;
}
