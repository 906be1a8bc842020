#pragma once

// What the paper's script sees as web channel object "host". A separate
// object, so that the script can reach this one method and not the view's
// slots.

#include <QObject>
#include <QString>
#include <QVariant>

class QuestionHost : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The document's custom event; its name and data are ignored.
    Q_INVOKABLE void raiseEvent(const QString &name, const QVariant &data)
    {
        Q_UNUSED(name);
        Q_UNUSED(data);
        emit eventRaised();
    }

signals:
    void eventRaised();
};
