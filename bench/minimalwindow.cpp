// The start-up baseline: the least a Qt Widgets program does to put one
// window of the exam window's size on screen. Reports the time from process
// start to that window's first expose, then ends.

#include "benchprobe.h"

#include <QWidget>

int main(int argc, char *argv[])
{
    ProbeApplication app(argc, argv);
    const qint64 started = BenchProbe::processStartNs(QApplication::arguments());

    app.onFirstExpose(QStringLiteral("window"), [started](qint64 exposed) {
        BenchProbe::report("exposed_ns", exposed - started);
        QApplication::quit();
    });

    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    window.resize(792, 554);
    window.show();
    return app.exec();
}
