#pragma once

// The memory the question paper's renderer may take. A page could otherwise
// allocate until the whole machine swaps, exam window and all; past the
// limit its allocations fail, the renderer ends, and the view shows the
// paper afresh. The limit lies far above what the real paper needs, so
// only a runaway page meets it.

#include <QtGlobal>

namespace RendererMemory {
inline constexpr qint64 Limit = 1024LL * 1024 * 1024;

// Sets the limit on the renderer process pid (its data: heap and private
// writable mappings, not the address space it merely reserves). False, with
// errno set, where the system refused.
bool limit(qint64 pid);
} // namespace RendererMemory
