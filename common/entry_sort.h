#pragma once

#include <cstddef>
#include <cstdint>

#include "sort_entry.h"

class WorkerPool;

// Sorts entries [0, count) into the order of their whole lines on all threads of the pool: byte
// by byte as unsigned values, a shorter line before a longer one that begins with it; lines
// equal in full keep no particular order. By their starts first (a radix sort, in place), then
// every run of equal starts by the lines the source makes, a level of kSortStartBytes bytes at a
// time for a large run, so the memory for its lines stays small. shared[i] is set to what line i
// shares with line i - 1 (kSharedAll for equal lines, 0 for the first). Every entry keeps its
// key.
void SortEntries(SortEntry* entries, std::uint8_t* shared, size_t count, const LineSource& source,
                 WorkerPool& pool);
