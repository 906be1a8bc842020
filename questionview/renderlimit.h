#pragma once

// The memory the question paper's renderers may take. A page could
// otherwise allocate until the whole machine swaps, exam window and all;
// past the limit its allocations fail, the renderer ends, and the view
// shows the paper afresh. The limit lies far above what the real paper
// needs, so only a runaway page meets it.
//
// Every renderer, the paper's and those of any document it embeds, is
// forked from the engine's zygote, which is started with the engine and
// before any page: held to the limit, the zygote passes it on to each
// renderer from its first instruction, whichever renderer ended before.
// The limit is also set on each renderer of the paper as soon as its
// process is known, for an engine that starts renderers another way.

#include <QtGlobal>

namespace RendererMemory {
inline constexpr qint64 Limit = 1024LL * 1024 * 1024;

// Sets the limit on the renderer process pid (its data: heap and private
// writable mappings, not the address space it merely reserves). False, with
// errno set, where the system refused.
bool limit(qint64 pid);

// Sets the limit on the engine's zygotes, which this process started with
// the engine (the first profile starts it), so that every renderer forked
// from them has it. How many were found and limited; none where the engine
// runs without a zygote or the system refused (errno set).
int limitZygotes();
} // namespace RendererMemory
