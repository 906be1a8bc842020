#include "enginesetup.h"

#include <QCoreApplication>

void prepareWebEngine()
{
    // The question view's web engine shares the application's GL contexts.
    // Its libraries are opened only later, with the view's module, too late
    // to set this themselves.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // On Linux the engine builds a page's accessibility tree only when this
    // is set; it then follows Qt's own activation, so the paper reaches a
    // screen reader (one started later too) and costs nothing while none
    // runs.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
}
