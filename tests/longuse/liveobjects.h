#pragma once

// The QObjects alive in the process. Qt calls a hook from every QObject
// constructor and destructor when one is set in its hook table, the one that
// object inspectors and memory profilers use; this keeps the live objects
// through those two hooks. Only objects made after install() are known.

#include <QStringList>

#include <unordered_set>

class QObject;

namespace LiveObjects {

using Set = std::unordered_set<QObject *>;

// Sets the hooks; false when this Qt has no room for them. Call once.
bool install();
// The objects made since install() and not yet destroyed.
Set now();
// The class and name of each object in now() that is not in before.
QStringList madeSince(const Set &before);

} // namespace LiveObjects
