#include "screenreaderwatch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QGuiApplication>

#include <algorithm>

// Qt's private headers (qt6-base-private-dev), here and nowhere else: Qt
// has no public way to have its bridge read the flags again. The bridge's
// DBusConnection does it in its slot serviceRegistered(), which Qt calls
// only when the accessibility bus appears; the connection is reached as the
// sender of the bridge's enabledChanged(), since the bridge keeps it in a
// private member.
#include <QtCore/private/qobject_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>

using namespace Qt::StringLiterals;

namespace {

const QString busService = u"org.a11y.Bus"_s;
const QString busPath = u"/org/a11y/bus"_s;
const QString propertiesInterface = u"org.freedesktop.DBus.Properties"_s;
const QString statusInterface = u"org.a11y.Status"_s;
const QStringList flags = { u"IsEnabled"_s, u"ScreenReaderEnabled"_s };

// Whether the desktop says a screen reader (or another assistive program)
// runs now.
bool screenReaderRuns()
{
    QDBusMessage ask = QDBusMessage::createMethodCall(busService, busPath, propertiesInterface, u"GetAll"_s);
    ask << statusInterface;
    const QDBusReply<QVariantMap> status = QDBusConnection::sessionBus().call(ask);
    if (!status.isValid())
        return false;
    return std::any_of(flags.begin(), flags.end(), [&](const QString &flag) { return status.value().value(flag).toBool(); });
}

// Has the bridge join the accessibility bus and switch on when the flags
// say a reader runs, and switch off when they no longer do.
void followFlags()
{
    QSpiAccessibleBridge *bridge = QSpiAccessibleBridge::instance();
    if (!bridge)
        return;
    // The connection reads the flags; when they turned on it asks for the
    // bus's address, joins it and then switches the bridge on.
    for (QObject *sender : QObjectPrivate::get(bridge)->senderList()) {
        if (sender->inherits("DBusConnection"))
            QMetaObject::invokeMethod(sender, "serviceRegistered");
    }
    // On X, where the desktop puts the bus's address on the root window,
    // Qt joins the bus at start, reader or not, and says so before the
    // bridge listens: the bridge stays off, and the connection, which thinks
    // it said so, does not say it again. Here it is said.
    const bool runs = screenReaderRuns();
    if (bridge->dBusConnection().isConnected() && bridge->isActive() != runs)
        bridge->enabledChanged(runs);
}

} // namespace

ScreenReaderWatch::ScreenReaderWatch()
{
    const QString platform = QGuiApplication::platformName();
    if (!platform.startsWith("xcb"_L1) && !platform.startsWith("wayland"_L1))
        return;
    // By the service's name: QtDBus follows whoever owns it, so a bus that
    // comes (or comes again) after the program is heard too.
    QDBusConnection::sessionBus().connect(busService, busPath, propertiesInterface, u"PropertiesChanged"_s, this,
                                          SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
}

void ScreenReaderWatch::propertiesChanged(const QString &interface, const QVariantMap &changed,
                                          const QStringList &invalidated)
{
    if (interface != statusInterface)
        return;
    if (std::any_of(flags.begin(), flags.end(),
                    [&](const QString &flag) { return changed.contains(flag) || invalidated.contains(flag); }))
        followFlags();
}
