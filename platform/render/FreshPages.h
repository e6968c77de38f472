// Fresh pages from the allocator, brought in writable before they are drawn on.
#pragma once

#include <cstddef>

// Maps the whole pages of [data, data + bytes) writable at once (one call, no page fault per
// 4 kB later), as if written, without writing them. Pixels that are read before they are first
// written would otherwise map the shared page of zeros first, and replacing that mapping on the
// write makes every other core running one of the game's threads forget it (an interrupt each).
// Does nothing where the system cannot, and for spans of fewer than `leastPages` whole pages.
void BringInWritable(void* data, std::size_t bytes, std::size_t leastPages = 1);
