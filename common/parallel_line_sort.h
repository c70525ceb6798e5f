#pragma once

#include <cstddef>

#include "line_order.h"

class WorkerPool;

// Sorts the LineRefs of a block on all threads of the pool: equal slices sorted at once, then
// merged pairwise, each merge split into equal parts along its merge path. spare must hold
// count entries; the result is in refs or in spare, whichever is returned.
LineRef* SortLineRefs(LineRef* refs, LineRef* spare, size_t count, const char* base,
                      WorkerPool& pool);
