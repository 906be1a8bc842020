// The start-up baseline: the least a Qt Widgets program does to put one
// window of the exam window's size on screen. Reports the time from process
// start to that window's first expose and, on an X server, to its map, then
// ends. Composed in raster as it stands; run with QT_WIDGETS_RHI=1 it is
// composed through the GPU from its first show, as the exam window is.

#include "benchprobe.h"

#include <QWidget>

int main(int argc, char *argv[])
{
    ProbeApplication app(argc, argv);
    const qint64 applicationMade = BenchProbe::monotonicNs();
    const qint64 started = BenchProbe::processStartNs(QApplication::arguments());

    app.onFirstExpose(QStringLiteral("window"), [&app, started](qint64 exposed) {
        BenchProbe::report("exposed_ns", exposed - started);
        app.reportKeptWindow(started);
        QApplication::quit();
    });

    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    window.resize(792, 554);
    window.show();
    BenchProbe::report("application_ns", applicationMade - started);
    BenchProbe::report("shown_ns", BenchProbe::monotonicNs() - started);
    return app.exec();
}
