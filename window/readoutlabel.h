#pragma once

// lbl秒 and lbl得点: labels that show a changing figure. The caption alone
// ("0:59", "140") tells a screen reader nothing about what it counts, so the
// label's accessible name says it in words ("残り時間 0:59", "得点 140 点"),
// its accessible value is the figure as a number, and every change of the
// reading is announced as a value change. The exam window's controls set the
// reading; the label decides nothing.

#include <QLabel>

#include <optional>

class ReadoutLabel : public QLabel
{
    Q_OBJECT

public:
    // maximum: the largest figure the label can show (60 minutes, 140 points).
    ReadoutLabel(int maximum, QWidget *parent = nullptr);
    ~ReadoutLabel() override;

    // Shows caption, names the label spoken, and announces the change; a
    // reading equal to the current one announces nothing. value is the
    // figure, none while the label is empty.
    void setReading(const QString &caption, const QString &spoken, std::optional<int> value);
    std::optional<int> value() const { return m_value; }
    int maximum() const { return m_maximum; }

private:
    int m_maximum;
    std::optional<int> m_value;
};
