#pragma once

#include <cstddef>

#include "line_order.h"

class WorkerPool;

// Sorts the LineRefs of a block on all threads of the pool into line order. First by their
// prefixes alone, which touches nothing but the refs: equal slices sorted at once, then merged
// pairwise, each merge split into equal parts along its merge path. Then every run of refs
// with equal prefixes is ordered by the next eight bytes of its lines, and so on, shared out
// among the threads. spare must hold count entries; the prefixes are overwritten; the result is
// in refs or in spare, whichever is returned.
LineRef* SortLineRefs(LineRef* refs, LineRef* spare, size_t count, const char* base,
                      WorkerPool& pool);
