#pragma once

// A screen reader started after the program: the desktop says one runs by
// org.a11y.Status's IsEnabled and ScreenReaderEnabled on the session bus,
// which Qt 6.4's bridge to the accessibility bus reads once, at start, and
// never again (QtDBus gave it no way to follow a property). The watch
// follows the flags' changes and has the bridge read them again, so that
// the program joins the accessibility bus the moment a reader starts, and
// leaves it when the reader is gone. While none runs it costs one match
// rule on the session bus: no accessibility bus, no tree.

#include <QObject>
#include <QVariantMap>

class ScreenReaderWatch : public QObject
{
    Q_OBJECT

public:
    // Watches from the application object's making to the watch's end;
    // watches nothing on a platform without Qt's AT-SPI bridge (off screen).
    ScreenReaderWatch();

private slots:
    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated);
};
