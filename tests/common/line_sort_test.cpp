#include "line_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "host_file_system.h"
#include "temp_folder.h"

namespace {

// The lines of a text as the sort takes them: LF ends a line and a CR just before it belongs to
// the end; a last line without an end counts, and a CR at the very end is its end.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    if (end > start && text[end - 1] == '\r') --end;
    lines.push_back(text.substr(start, end - start));
    start = next;
  }
  return lines;
}

// A plain sort of whole lines as strings: char_traits<char> compares bytes as unsigned.
std::string Reference(const std::string& text) {
  std::vector<std::string> lines = LinesOf(text);
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// Lines meant to trip a sort: empty ones, prefixes of each other, NUL and bytes above 127, a
// lone CR inside a line, exact repeats, lines of 4 KiB and more, and both line ends.
std::string RandomText(unsigned seed, size_t lines, size_t longLines) {
  std::mt19937 random(seed);
  auto byte = [&] {
    switch (random() % 8) {
      case 0:
        return char(128 + random() % 128);
      case 1:
        return char(random() % 4 == 0 ? 0 : ' ');
      default:
        return char('A' + random() % 4);
    }
  };
  std::vector<std::string> made;
  std::string text;
  for (size_t i = 0; i < lines; ++i) {
    std::string line;
    switch (made.empty() ? 0 : random() % 6) {
      case 0:
        break;  // empty
      case 1:   // a prefix of an earlier line, or an earlier line and more
        line = made[random() % made.size()];
        if (random() % 2)
          line.resize(line.size() / 2);
        else
          line += byte();
        break;
      case 2:
        line = made[random() % made.size()];
        break;
      default:
        for (size_t n = random() % 20; n > 0; --n) line += byte();
        if (random() % 50 == 0) line.insert(line.size() / 2, "\r");
    }
    if (i < longLines) line.assign(4096 + random() % 9000, 'L') += std::to_string(i % 3);
    made.push_back(line);
    text += line + (random() % 5 == 0 ? "\n" : "\r\n");
  }
  return text;
}

class LineSortTest : public ::testing::Test {
 protected:
  std::string Sort(const std::string& input, SortOptions options = {}) {
    folder.Write("TMP001.TXT", input);
    SortLines(files, "TMP001.TXT", "TMP001.SRT", options);
    EXPECT_EQ(folder.Read("TMP001.TXT"), input) << "the input stays in place";
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"TMP001.SRT", "TMP001.TXT"}));
    return folder.Read("TMP001.SRT");
  }

  TempFolder folder;
  HostFileSystem files{folder.Path()};
};

TEST_F(LineSortTest, OrdersWholeLinesByTheirBytesAndEndsEachWithCrLf) {
  struct Case {
    std::string input, sorted;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"b\r\na", "a\r\nb\r\n"},
      {"only", "only\r\n"},
      {"abc\r\nab\r\nabcd\r\n\r\n", "\r\nab\r\nabc\r\nabcd\r\n"},
      {"zebra\napple\r\nZebra\n", "Zebra\r\napple\r\nzebra\r\n"},
      {"\xE9t\xE9\r\nzoo\r\n", "zoo\r\n\xE9t\xE9\r\n"},
      {std::string("AB\0\r\nAB\r\nAB\x01\r\n", 14), std::string("AB\r\nAB\0\r\nAB\x01\r\n", 14)},
      {"12345678b\r\n12345678\r\n12345678a\r\n", "12345678\r\n12345678a\r\n12345678b\r\n"},
      {"a\rb\r\na\r\n", "a\r\na\rb\r\n"},
      {"last\r\nfirst\r", "first\r\nlast\r\n"},
      {"\n\n\r\n", "\r\n\r\n\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sort(c.input), c.sorted) << c.input;
}

TEST_F(LineSortTest, MatchesAPlainSortInMemoryAndThroughTheExternalMerge) {
  std::string input = RandomText(7, 60000, 40);
  std::string expected = Reference(input);
  ASSERT_EQ(Sort(input), expected);
  for (int threads : {1, 2, 13}) {
    for (size_t budget : {SortOptions().memoryBudget, size_t(256) << 10}) {
      SortOptions options;
      options.threads = threads;
      options.memoryBudget = budget;
      EXPECT_EQ(Sort(input, options), expected) << threads << " threads, budget " << budget;
    }
  }
}

TEST_F(LineSortTest, ManyRunsAreMergedInSeveralPassesAndLongLinesOutgrowTheBuffers) {
  std::string input = RandomText(11, 400, 20);
  SortOptions options;
  options.memoryBudget = 1000;  // blocks far smaller than the long lines, two runs per merge
  options.threads = 3;
  EXPECT_EQ(Sort(input, options), Reference(input));
}

TEST_F(LineSortTest, LargeInputReadAndScannedInPiecesMatchesAcrossThreadCounts) {
  std::string input = RandomText(3, 700000, 200);  // more than two read pieces
  ASSERT_GT(input.size(), size_t(9) << 20);
  std::string expected = Reference(input);
  for (int threads : {1, 2, 16}) {
    SortOptions options;
    options.threads = threads;
    EXPECT_EQ(Sort(input, options), expected) << threads << " threads";
  }
}

// Passes everything on, but fails the operations a rule picks; handles are wrapped too. Calls
// come from several threads.
class FaultyFiles : public FileSystem {
 public:
  // rule(operation, path) returns an error code to throw, -1 for an allocation failure, or 0.
  using Rule = std::function<int(const std::string& operation, const std::string& path)>;
  FaultyFiles(FileSystem& inner, Rule rule) : inner_(inner), rule_(std::move(rule)) {}

  std::unique_ptr<FileHandle> Open(const std::string& path, OpenMode mode) override {
    Check(mode == OpenMode::kRead ? "open read" : "open write", path);
    return std::make_unique<Handle>(*this, inner_.Open(path, mode), path);
  }
  std::optional<std::uint64_t> FileLength(const std::string& path) override {
    return inner_.FileLength(path);
  }
  void Delete(const std::string& path) override {
    Check("delete", path);
    inner_.Delete(path);
  }
  void Rename(const std::string& from, const std::string& to) override {
    Check("rename", from);
    inner_.Rename(from, to);
  }
  void Replace(const std::string& from, const std::string& to) override {
    Check("replace", to);
    inner_.Replace(from, to);
  }

 private:
  class Handle : public FileHandle {
   public:
    Handle(FaultyFiles& files, std::unique_ptr<FileHandle> inner, std::string path)
        : files_(files), inner_(std::move(inner)), path_(std::move(path)) {}
    size_t ReadAt(std::uint64_t offset, void* buffer, size_t size) override {
      files_.Check("read", path_);
      return inner_->ReadAt(offset, buffer, size);
    }
    void WriteAt(std::uint64_t offset, const void* data, size_t size) override {
      files_.Check("write", path_);
      inner_->WriteAt(offset, data, size);
    }
    void Append(const void* data, size_t size) override {
      files_.Check("write", path_);
      inner_->Append(data, size);
    }
    std::uint64_t Length() override { return inner_->Length(); }
    void Sync() override { inner_->Sync(); }
    void Close() override {
      files_.Check("close", path_);
      inner_->Close();
    }

   private:
    FaultyFiles& files_;
    std::unique_ptr<FileHandle> inner_;
    std::string path_;
  };

  void Check(const std::string& operation, const std::string& path) {
    int code;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      code = rule_(operation, path);
    }
    if (code < 0) throw std::bad_alloc();
    if (code > 0) throw TrappedError{code};
  }

  FileSystem& inner_;
  Rule rule_;
  std::mutex mutex_;
};

TEST_F(LineSortTest, AFailureLeavesNoScratchFileAndTheOldOutputAsItWas) {
  std::string input = RandomText(5, 20000, 10);
  folder.Write("TMP001.TXT", input);
  struct Case {
    const char* what;
    std::string operation;
    int afterCalls;  // the calls that pass before the one that fails
    int code;
  };
  // Run files are the only other files an external merge opens for writing.
  const std::vector<Case> cases = {
      {"the input cannot be read", "read TMP001.TXT", 3, 57},
      {"a run file cannot be made", "open write TMP001.R", 2, 70},
      {"the disk fills while a run is written", "write TMP001.R", 5, 61},
      {"the disk fills while the output is merged", "write TMP001.$", 2, 61},
      {"a run file cannot be read back", "read TMP001.R", 4, 57},
      {"a run file cannot be closed", "close TMP001.R", 0, 61},
      {"a run file cannot be removed", "delete TMP001.R", 0, 70},
      {"the output cannot take its place", "replace TMP001.SRT", 0, 70},
      {"memory runs out", "read TMP001.R", 1, -1},
  };
  for (const Case& c : cases) {
    folder.Write("TMP001.SRT", "old sorted\r\n");
    int calls = 0;
    FaultyFiles faulty(files, [&](const std::string& operation, const std::string& path) {
      std::string call = operation + " " + path;
      if (call.rfind(c.operation, 0) != 0 || calls++ != c.afterCalls) return 0;
      return c.code;
    });
    SortOptions options;
    options.memoryBudget = 64 << 10;
    options.threads = 4;
    try {
      SortLines(faulty, "TMP001.TXT", "TMP001.SRT", options);
      ADD_FAILURE() << c.what << ": no failure reported";
    } catch (const TrappedError& error) {
      EXPECT_EQ(error.code, c.code < 0 ? 7 : c.code) << c.what;
    }
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"TMP001.SRT", "TMP001.TXT"})) << c.what;
    EXPECT_EQ(folder.Read("TMP001.SRT"), "old sorted\r\n") << c.what;
    EXPECT_EQ(folder.Read("TMP001.TXT"), input) << c.what;
  }
}

TEST_F(LineSortTest, AMissingInputIsFileNotFoundAndMakesNothing) {
  try {
    SortLines(files, "TMP001.TXT", "TMP001.SRT");
    ADD_FAILURE() << "no failure reported";
  } catch (const TrappedError& error) {
    EXPECT_EQ(error.code, 53);
  }
  EXPECT_TRUE(folder.List().empty());
}

}  // namespace
