#include "readoutlabel.h"

#include <QAccessible>
#include <QAccessibleWidget>


namespace {

// A static text with a value: the name says what the figure is, the value
// is the figure. The value is read-only; nothing a screen reader sets
// reaches the label.
class AccessibleReadout : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleReadout(ReadoutLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return label()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override
    {
        const std::optional<int> value = label()->value();
        return value ? QVariant(*value) : QVariant();
    }
    void setCurrentValue(const QVariant &) override { }
    QVariant maximumValue() const override { return label()->maximum(); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    ReadoutLabel *label() const { return static_cast<ReadoutLabel *>(widget()); }
};

QAccessibleInterface *readoutFactory(const QString &, QObject *object)
{
    if (auto *label = qobject_cast<ReadoutLabel *>(object))
        return new AccessibleReadout(label);
    return nullptr;
}

} // namespace

ReadoutLabel::ReadoutLabel(int maximum, QWidget *parent)
    : QLabel(parent)
    , m_maximum(maximum)
{
    static const bool installed = [] {
        QAccessible::installFactory(readoutFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

ReadoutLabel::~ReadoutLabel() = default;

void ReadoutLabel::setReading(const QString &caption, const QString &spoken,
                              std::optional<int> value)
{
    if (caption == text() && spoken == accessibleName() && value == m_value)
        return;
    m_value = value;
    setText(caption);
    setAccessibleName(spoken);

    QAccessibleValueChangeEvent changed(this, value ? QVariant(*value) : QVariant());
    QAccessible::updateAccessibility(&changed);
}
