#include "liveobjects.h"

#include <QObject>

#include <atomic>

// Qt's hook table (qhooks_p.h): entry 1 is the table's size, 3 and 4 the
// functions called when a QObject is made and destroyed.
QT_BEGIN_NAMESPACE
extern Q_DECL_IMPORT quintptr qtHookData[];
QT_END_NAMESPACE

namespace {

enum HookIndex { HookDataSize = 1, AddQObject = 3, RemoveQObject = 4 };
using ObjectHook = void (*)(QObject *);

std::atomic<qint64> live{0};
ObjectHook previousAdd = nullptr;
ObjectHook previousRemove = nullptr;

void added(QObject *object)
{
    ++live;
    if (previousAdd)
        previousAdd(object);
}

void removed(QObject *object)
{
    --live;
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

qint64 LiveObjects::count()
{
    return live.load();
}
