#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

using namespace Qt::StringLiterals;

namespace {

// Orca speaks a notification when it is shown, by its name; the name is
// the message. What moves the focus must move it first: the speech for a
// new focus cuts off a notification heard before it.
QAccessibleInterface *announcerFactory(const QString &, QObject *object)
{
    if (auto *announcer = qobject_cast<Announcer *>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(announcerFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(u"announcer"_s);
    setFocusPolicy(Qt::NoFocus);
    // Never on the screen: only the accessibility bus is told it is shown.
    hide();
}

void Announcer::announce(const QString &message)
{
    setAccessibleName(message);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
