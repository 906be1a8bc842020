#include "homefolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

void setIfUnset(const char *name, const QByteArray &value)
{
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, value);
}

} // namespace

// What would be left in the home otherwise, and how it is not:
// - no shader caches, Qt's or Mesa's, on an X display with OpenGL;
// - with no session bus, none is started (the D-Bus library would otherwise
//   launch one that outlives the program and writes to ~/.dbus); a screen
//   reader needs a session bus, so there is none to reach anyway;
// - with no runtime folder, a private one of the program's own, removed at
//   exit, so that Qt does not make one in the temporary folder and the sound
//   system does not put its own in ~/.config.
void keepFilesOutOfHome()
{
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    setIfUnset("MESA_SHADER_CACHE_DISABLE", "true");
    setIfUnset("MESA_GLSL_CACHE_DISABLE", "true");
    setIfUnset("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        static QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/mavo-runtime-XXXXXX"));
        if (runtime.isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
}

