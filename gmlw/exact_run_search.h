#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "duplicate_search.h"

class SearchScreen;
class TextWriter;
class WorkerPool;

// Fills out with up to size bytes of the sorted lines from where the last call ended; fewer
// only at their end.
using SortedTextRead = std::function<size_t(char* out, size_t size)>;

// The search without the subset rule, on several cores. Lines then match exactly when their
// keys are equal, so a group is a run of lines with equal keys and the sorted file can be cut
// wherever the key changes: the pieces are searched at once and their groups written in order.
// The report, the counters and the screen's last figures are those of the one-pass search. The
// text is read through a window of about windowBytes (less when textBytes, its length or more,
// is smaller), grown only for a run longer than it.
DuplicateCounts ExactRunSearch(const SortedTextRead& read, std::uint64_t textBytes,
                               TextWriter& report, SearchScreen& screen, WorkerPool& pool,
                               size_t windowBytes);
