#pragma once

// What the paper's script sees as web channel object "host": one method.
// The channel publishes every signal and property of the object it is
// given, so this one has none of its own (the call is passed on by a plain
// function, not a signal the page could listen to); what remains is what
// every QObject has, an objectName nothing in the program reads and its
// change signal.

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

class QuestionHost : public QObject
{
    Q_OBJECT

public:
    QuestionHost(std::function<void()> raised, QObject *parent)
        : QObject(parent)
        , m_raised(std::move(raised))
    {
    }

    // The document's custom event; its name and data are ignored.
    Q_INVOKABLE void raiseEvent(const QString &name, const QVariant &data)
    {
        Q_UNUSED(name);
        Q_UNUSED(data);
        m_raised();
    }

private:
    std::function<void()> m_raised;
};
