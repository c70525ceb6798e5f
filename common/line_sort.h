#pragma once

#include <cstddef>
#include <string>

class FileSystem;

struct SortOptions {
  // Lines and their sort keys are held in memory while they fit; beyond it, sorted runs are
  // merged from files. Buffers for reading and writing (some MiB) come on top.
  size_t memoryBudget = size_t(256) << 20;
  // 0: every usable core. The output is the same for any number.
  int threads = 0;
};

// Sorts the lines of the text file input into output, both in the current folder: whole lines
// in ascending order of their bytes (a shorter line before a longer one that begins with it),
// every line kept byte for byte and ended by CR LF. LF alone ends a line too, and so does a CR
// at the very end of the file; a CR anywhere else is part of its line. A last line without an
// end gets one. The output is written under a temporary name and renamed when complete,
// replacing an older one, so a partial output is never seen under its name; after a failure an
// older output stays as it was. The input is left in place. Run files of an external merge
// are made in the current folder and removed afterwards, also after a failure. Every failure
// throws TrappedError (running out of memory: ErrorCode::kOutOfMemory).
void SortLines(FileSystem& files, const std::string& input, const std::string& output,
               const SortOptions& options = {});
