#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "text_blocks.h"

class WorkerPool;

// What the blocks of sorted lines hold.
enum class LineForm {
  kWorkFile,    // the work-file lines, as the sorted work file would hold them
  kTitlesList,  // the lines of TITLES.TXT made from them
};

// The lines of the work file in sorted order, held in memory in place of the sorted work file.
class SortedWorkLines {
 public:
  virtual ~SortedWorkLines() = default;
  virtual size_t Count() const = 0;
  // The bytes of all lines with their line ends, or more.
  virtual std::uint64_t TextBytes() const = 0;
  // The lines in order, in blocks made on the pool's threads a few blocks ahead of the one
  // taken. One reader at a time.
  virtual std::unique_ptr<TextBlocks> Blocks(WorkerPool& pool, LineForm form) = 0;
};

// Writes a work-file line in the form asked for, with its CR LF, at `at` (room for the line and
// its end) and returns the end; scratch is for the list line.
char* PutLine(char* at, std::string_view workLine, LineForm form, std::string& scratch);
