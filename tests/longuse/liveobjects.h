#pragma once

// The number of QObjects alive in the process. Qt calls a hook from every
// QObject constructor and destructor when one is set in its hook table, the
// one that object inspectors and memory profilers use; this counts through
// those two hooks. Only differences between two counts mean anything.

#include <QtGlobal>

namespace LiveObjects {

// Sets the hooks; false when this Qt has no room for them. Call once.
bool install();
qint64 count();

} // namespace LiveObjects
