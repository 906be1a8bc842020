#include "multirowtabaccessible.h"

#include "multirowtabstrip.h"
#include "multirowtabwidget.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QStackedWidget>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

bool isValidTab(const MultiRowTabStrip *strip, int index)
{
    return strip && index >= 0 && index < strip->tabs()->count();
}

// One tab of the strip. It has no object of its own, so it is registered
// with QAccessible by the list that creates it and lives as long as the list.
class AccessiblePageTab : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    AccessiblePageTab(MultiRowTabStrip *strip, int index) : m_strip(strip), m_index(index) { }

    bool isValid() const override { return isValidTab(m_strip, m_index); }
    QObject *object() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        // Visibility and the enabled state come from the strip; selection
        // and focus are this tab's own.
        s = parent()->state();
        const bool current = m_index == m_strip->tabs()->currentIndex();
        s.selectable = true;
        s.selected = current;
        s.focusable = true;
        s.focused = current && m_strip->hasFocus();
        return s;
    }

    // On the screen, as painted: the selected tab stands higher and wider.
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect outline = m_strip->tabOutline(m_index);
        return QRect(m_strip->mapToGlobal(outline.topLeft()), outline.size());
    }

    // A tab's words are its description, and part of its name as well:
    // Orca says only the name (and the role) of a page tab it comes to.
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        const QString name = m_strip->tabs()->spokenTabName(m_index);
        const QString words = m_strip->tabs()->tabDescription(m_index);
        switch (t) {
        case QAccessible::Name:
            return words.isEmpty() ? name : name + u"、"_s + words;
        case QAccessible::Description:
            return words;
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override { }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_strip.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &actionName) override
    {
        if (isValid() && actionName == pressAction())
            m_strip->tabs()->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<MultiRowTabStrip> m_strip;
    int m_index;
};

class AccessibleTabStrip : public QAccessibleWidget
{
public:
    explicit AccessibleTabStrip(MultiRowTabStrip *strip)
        : QAccessibleWidget(strip, QAccessible::PageTabList)
    {
    }

    ~AccessibleTabStrip() override
    {
        for (QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return strip() ? strip()->tabs()->count() : 0; }

    QAccessibleInterface *child(int index) const override
    {
        if (!isValidTab(strip(), index))
            return nullptr;
        if (const QAccessible::Id id = m_tabs.value(index))
            return QAccessible::accessibleInterface(id);
        auto *tab = new AccessiblePageTab(strip(), index);
        m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || child->role() != QAccessible::PageTab)
            return -1;
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child));
        return m_tabs.key(id, -1);
    }

    // Screen coordinates, as QAccessible gives them. The selected tab is
    // painted over its neighbours, so it is looked at first.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (!strip())
            return nullptr;
        const QPoint at = strip()->mapFromGlobal(QPoint(x, y));
        const int current = strip()->tabs()->currentIndex();
        if (strip()->tabOutline(current).contains(at))
            return child(current);
        for (int i = 0; i < childCount(); ++i) {
            if (strip()->tabOutline(i).contains(at))
                return child(i);
        }
        return nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        return strip() && strip()->hasFocus() ? child(strip()->tabs()->currentIndex()) : nullptr;
    }

private:
    MultiRowTabStrip *strip() const { return static_cast<MultiRowTabStrip *>(widget()); }

    // Tab index to the id of its registered interface, made when first asked for.
    mutable QHash<int, QAccessible::Id> m_tabs;
};

QAccessibleInterface *tabStripFactory(const QString &, QObject *object)
{
    if (auto *strip = qobject_cast<MultiRowTabStrip *>(object))
        return new AccessibleTabStrip(strip);
    // The stack of pages is only where the pages lie: as a plain client
    // (a filler on the desktop's bus) a screen reader passes it by, where
    // Qt's layered pane was announced on every way into a page.
    auto *stack = qobject_cast<QStackedWidget *>(object);
    if (stack && qobject_cast<MultiRowTabWidget *>(stack->parent()))
        return new QAccessibleWidget(stack, QAccessible::Client);
    return nullptr;
}

} // namespace

void installMultiRowTabAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(tabStripFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
