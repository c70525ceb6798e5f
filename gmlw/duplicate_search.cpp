#include "duplicate_search.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exact_run_search.h"
#include "finder_options.h"
#include "frames.h"
#include "one_pass_search.h"
#include "program.h"
#include "report_head.h"
#include "search_screen.h"
#include "sorted_work_lines.h"
#include "system_info.h"
#include "block_text_writer.h"
#include "text_file.h"
#include "work_file.h"
#include "worker_pool.h"

namespace {

constexpr int kSearchSection = 3400;

class ReaderLines : public SortedLines {
 public:
  explicit ReaderLines(TextReader& reader) : reader_(reader) {}
  bool Next(std::string_view& line) override { return reader_.Next(line); }
  bool AtEnd() override { return reader_.AtEnd(); }

 private:
  TextReader& reader_;
};

// Lines of blocks whose every line ends in CR LF.
class BlockLines : public SortedLines {
 public:
  explicit BlockLines(TextBlocks& blocks) : blocks_(blocks) {}
  bool Next(std::string_view& line) override {
    if (AtEnd()) return false;
    const char* end = static_cast<const char*>(std::memchr(text_.data(), '\n', text_.size()));
    size_t length = size_t(end - text_.data());
    line = text_.substr(0, length - 1);
    text_.remove_prefix(length + 1);
    return true;
  }
  bool AtEnd() override {
    size_t lines = 0;
    while (text_.empty())
      if (!blocks_.Next(text_, lines)) return true;
    return false;
  }

 private:
  TextBlocks& blocks_;
  std::string_view text_;
};

// Fills out from the file at offset, the parts read at once on the pool's threads; returns the
// bytes read, fewer than size only at the end of the file.
size_t ReadInParts(FileHandle& file, WorkerPool& pool, std::uint64_t offset, char* out,
                   size_t size) {
  constexpr size_t kPart = size_t(1) << 20;
  size_t parts = (size + kPart - 1) / kPart;
  std::vector<size_t> got(parts);
  pool.Run(parts, [&](size_t i) {
    size_t begin = i * kPart, length = begin + kPart < size ? kPart : size - begin;
    got[i] = file.ReadAt(offset + begin, out + begin, length);
  });
  size_t total = 0;
  for (size_t i = 0; i < parts; ++i) {
    total += got[i];
    if (got[i] < (i + 1 < parts ? kPart : size - i * kPart)) break;
  }
  return total;
}

// The search's screen and report around the search proper, which `search` runs.
DuplicateCounts Search(
    Program& program, const FinderOptions& options, long long workFileTitleCount, WorkerPool& pool,
    const std::function<void()>& open,
    const std::function<DuplicateCounts(BlockTextWriter&, SearchScreen&)>& search) {
  SectionScope scope(program, kSearchSection);
  PlainFrame(program);
  program.screen.PrintLine();
  program.screen.PrintLine();
  program.screen.Print("Finding duplicates:");

  open();
  BlockTextWriter report(
      program.files.Open(program.state.outputPath + "DUPES.TXT", OpenMode::kWrite), pool);
  for (const std::string& line : DuplicateReportHead(options)) report.WriteLine(line);
  SearchScreen screen(program, workFileTitleCount);
  screen.DrawLabels();
  DuplicateCounts counts = search(report, screen);
  screen.Finish();
  report.WriteLine(DuplicateReportEnd(counts.duplicatesFound));
  report.Close();
  return counts;
}

}  // namespace

DuplicateCounts SearchDuplicates(Program& program, const FinderOptions& options,
                                 long long workFileTitleCount, const SearchTuning& tuning) {
  std::unique_ptr<FileHandle> sorted;
  int threads = tuning.threads > 0 ? tuning.threads : UsableCores();
  WorkerPool pool(threads);
  return Search(
      program, options, workFileTitleCount, pool,
      [&] { sorted = program.files.Open(kSortedWorkFileName, OpenMode::kRead); },
      [&](BlockTextWriter& report, SearchScreen& screen) {
        DuplicateCounts counts;
        if (options.IncludeSubsets() || threads <= 1) {
          // The subset rule compares each line with the group's first line wherever it is, so
          // the file cannot be cut into pieces without knowing the heads before them.
          TextReader reader(std::move(sorted), size_t(4) << 20);
          ReaderLines lines(reader);
          counts = OnePassSearch(lines, report, screen, options.IncludeSubsets());
          reader.Close();
        } else {
          std::uint64_t offset = 0;
          counts = ExactRunSearch(
              [&](char* out, size_t size) {
                size_t got = ReadInParts(*sorted, pool, offset, out, size);
                offset += got;
                return got;
              },
              sorted->Length(), report, screen, pool,
              tuning.windowBytesPerThread * size_t(threads));
          sorted->Close();
        }
        return counts;
      });
}

DuplicateCounts SearchDuplicates(Program& program, const FinderOptions& options,
                                 SortedWorkLines& titles, WorkerPool& pool,
                                 const SearchTuning& tuning) {
  return Search(
      program, options, (long long)titles.Count(), pool, [] {},
      [&](BlockTextWriter& report, SearchScreen& screen) {
        std::unique_ptr<TextBlocks> made = titles.Blocks(pool, LineForm::kWorkFile);
        TextBlocks& blocks = *made;
        if (options.IncludeSubsets()) {
          BlockLines lines(blocks);
          return OnePassSearch(lines, report, screen, true);
        }
        std::string_view rest;
        return ExactRunSearch(
            [&](char* out, size_t size) {
              size_t got = 0, lines = 0;
              while (got < size && (!rest.empty() || blocks.Next(rest, lines))) {
                size_t n = std::min(size - got, rest.size());
                std::memcpy(out + got, rest.data(), n);
                rest.remove_prefix(n);
                got += n;
              }
              return got;
            },
            titles.TextBytes(), report, screen, pool,
            tuning.windowBytesPerThread * size_t(pool.Size()));
      });
}
