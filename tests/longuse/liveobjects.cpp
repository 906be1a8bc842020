#include "liveobjects.h"

#include <QMap>
#include <QMetaObject>
#include <QObject>

#include <mutex>

// Qt's hook table (qhooks_p.h): entry 1 is the table's size, 3 and 4 the
// functions called when a QObject is made and destroyed.
QT_BEGIN_NAMESPACE
extern Q_DECL_IMPORT quintptr qtHookData[];
QT_END_NAMESPACE

namespace {

enum HookIndex { HookDataSize = 1, AddQObject = 3, RemoveQObject = 4 };
using ObjectHook = void (*)(QObject *);

// Objects are made on other threads too (the web engine's).
std::mutex lock;
LiveObjects::Set live;
ObjectHook previousAdd = nullptr;
ObjectHook previousRemove = nullptr;

void added(QObject *object)
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        live.insert(object);
    }
    if (previousAdd)
        previousAdd(object);
}

void removed(QObject *object)
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        live.erase(object);
    }
    if (previousRemove)
        previousRemove(object);
}

} // namespace

bool LiveObjects::install()
{
    if (qtHookData[HookDataSize] <= RemoveQObject)
        return false;
    previousAdd = reinterpret_cast<ObjectHook>(qtHookData[AddQObject]);
    previousRemove = reinterpret_cast<ObjectHook>(qtHookData[RemoveQObject]);
    qtHookData[AddQObject] = reinterpret_cast<quintptr>(&added);
    qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(&removed);
    return true;
}

LiveObjects::Set LiveObjects::now()
{
    const std::lock_guard<std::mutex> guard(lock);
    return live;
}

QStringList LiveObjects::madeSince(const Set &before)
{
    // Read on the test's thread, where the objects in question live.
    QMap<QString, int> made;
    for (QObject *object : now()) {
        if (!before.count(object))
            ++made[QStringLiteral("%1 \"%2\"").arg(QLatin1StringView(object->metaObject()->className()),
                                                    object->objectName())];
    }
    QStringList described;
    for (auto it = made.cbegin(); it != made.cend(); ++it)
        described << QStringLiteral("%1 x %2").arg(it.key()).arg(it.value());
    return described;
}
