#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "sort_entry.h"
#include "text_blocks.h"

class WorkerPool;

// What blocks of sorted lines hold.
enum class LineForm {
  kAsSorted,    // the lines themselves
  kTitlesList,  // the lines of TITLES.TXT made from them
};

// The sorted lines looked at one by one, front to back; a line is made only where it is asked
// for.
class LineCursor {
 public:
  virtual ~LineCursor() = default;
  // Moves to the next line, the first at the first call; false after the last.
  virtual bool Next() = 0;
  // What the line shares with the one before it (sort_entry.h); 0 for the first.
  virtual std::uint8_t Shared() = 0;
  // The line, to be found again with LineAt.
  virtual std::uint64_t Mark() = 0;
  // A line seen before (or the current one) in the form asked for, without its end; valid until
  // the next call.
  virtual std::string_view LineAt(std::uint64_t mark, LineForm form = LineForm::kAsSorted) = 0;
  // What the lines after the current one share each with the one before it, as far as the
  // cursor knows them without reading on (none where it must read a line to know); Pass(n)
  // then moves over n of them at once.
  virtual std::span<const std::uint8_t> SharedAhead() { return {}; }
  virtual void Pass(size_t lines) { (void)lines; }
};

// The lines of a sort in their order: held in memory as entries whose lines are made again where
// they are read, or, where the sort spilled its runs to files, merged into TMP001.SRT.
class SortedLines {
 public:
  virtual ~SortedLines() = default;
  virtual std::uint64_t Count() const = 0;
  // The sorted entries, where the lines are held as entries; nullptr otherwise.
  virtual const SortEntry* Entries() const = 0;
  // The lines from the first, in blocks of whole lines each ended by CR LF, made on the pool's
  // threads a few blocks ahead of the one taken. One reader at a time.
  virtual std::unique_ptr<TextBlocks> Blocks(WorkerPool& pool, LineForm form) = 0;
  // The lines from the first, one by one. The lines that will be asked for (every line where
  // least is 0, else those that share at least `least` bytes with the line before or after
  // them) are made ahead on the pool, in the form they will be asked for, where the lines are
  // held; one asked for beside them is made where it is asked for. One reader at a time.
  virtual std::unique_ptr<LineCursor> Cursor(WorkerPool& pool, std::uint8_t least,
                                             LineForm form) = 0;
};

// Writes a sorted line in the form asked for, with its CR LF, at `at` (room for the line and its
// end) and returns the end; scratch is for the list line.
char* PutLine(char* at, std::string_view line, LineForm form, std::string& scratch);
