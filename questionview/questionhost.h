#pragma once

// What the program's own script in the page sees as web channel object
// "host": one method, called when the student presses the paper's sound
// button. The channel publishes every signal and property of the object it
// is given, so this one has none of its own (the call is passed on by a
// plain function, not a signal); what remains is what every QObject has,
// an objectName nothing in the program reads and its change signal. A
// student may click on and on: a few rings a second are passed on, the rest
// are dropped.

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <utility>

class QuestionHost : public QObject
{
    Q_OBJECT

public:
    QuestionHost(std::function<void()> ring, QObject *parent)
        : QObject(parent)
        , m_ring(std::move(ring))
    {
    }

    // Rings passed on in any one second, at most.
    static constexpr int RingsPerSecond = 4;

    Q_INVOKABLE void soundButtonPressed()
    {
        if (!m_second.isValid() || m_second.elapsed() >= 1000) {
            m_second.start();
            m_ringsThisSecond = 0;
        }
        if (++m_ringsThisSecond > RingsPerSecond)
            return;
        m_ring();
    }

private:
    std::function<void()> m_ring;
    QElapsedTimer m_second;
    int m_ringsThisSecond = 0;
};
