#pragma once

#include <cstddef>
#include <string>

class FileSystem;

struct SortOptions {
  // Lines are sorted in memory while they fit; beyond it, sorted runs are merged from files.
  size_t memoryBudget = size_t(256) << 20;
  // 0: every usable core.
  int threads = 0;
};

// Sorts the lines of the text file input into output, both in the current folder: whole lines
// in ascending order of their bytes (a shorter line before a longer one that begins with it),
// every line kept byte for byte and ended by CR LF. The output is written under a temporary
// name and renamed when complete, replacing an older one; the input is left in place. Run files
// of an external merge are made in the current folder and removed afterwards, also after a
// failure. Every failure throws TrappedError.
void SortLines(FileSystem& files, const std::string& input, const std::string& output,
               const SortOptions& options = {});
