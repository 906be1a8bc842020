#pragma once

// What a screen reader says when something changes away from the focus: the
// clock started, minutes running out, the score given. A screen reader
// speaks a notification the moment it is shown, wherever the focus is; this
// one is shown to the accessibility bus alone and never on the screen, and
// with no screen reader running it costs nothing.

#include <QWidget>

class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    // Spoken now, once; the same message again is spoken again.
    void announce(const QString &message);
};
