#pragma once

// Every message the program writes while a test runs, as standard error
// would show it; Qt Test's own handler still prints them.

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

class MessageLog
{
public:
    MessageLog()
    {
        QMutexLocker lock(&s_mutex);
        s_lines.clear();
        s_previous = qInstallMessageHandler(&MessageLog::record);
    }
    ~MessageLog() { qInstallMessageHandler(s_previous); }

    // The lines that mention text.
    QStringList linesMentioning(const QString &text) const
    {
        QMutexLocker lock(&s_mutex);
        QStringList found;
        for (const QString &line : std::as_const(s_lines)) {
            if (line.contains(text))
                found << line;
        }
        return found;
    }

    QStringList lines() const
    {
        QMutexLocker lock(&s_mutex);
        return s_lines;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        {
            QMutexLocker lock(&s_mutex);
            s_lines << message;
        }
        if (s_previous)
            s_previous(type, context, message);
    }

    static inline QMutex s_mutex;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

