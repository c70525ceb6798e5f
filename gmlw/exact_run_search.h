#pragma once

#include <cstddef>

#include "duplicate_search.h"

class FileHandle;
class SearchScreen;
class TextWriter;

// The search without the subset rule, on several cores. Lines then match exactly when their
// keys are equal, so a group is a run of lines with equal keys and the sorted file can be cut
// wherever the key changes: the pieces are searched at once and their groups written in order.
// The report, the counters and the screen's last figures are those of the one-pass search. The
// file is read through a window of about windowBytes, grown only for a run longer than it.
DuplicateCounts ExactRunSearch(FileHandle& sorted, TextWriter& report, SearchScreen& screen,
                               int threads, size_t windowBytes);
