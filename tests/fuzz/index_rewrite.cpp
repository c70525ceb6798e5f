// The title sorter's rewrite of a small index it writes itself, with TMP001.SRT replaced (or
// spliced into) just before the rewrite reads it: lines of any length, missing columns, bad,
// repeated or missing record numbers, CR and LF anywhere. Either the rewrite stops with "Bad
// record number" and the old INDEX.MME and INDEX.BAK as they were, or the work file named each
// old recipe exactly once and the new index holds them in its order, each whole but for its
// title, which is the line's. Every line's record number is also read against a plain reading.
//
// Input: the record count, flags, a splice point, then the bytes of the sorted work file.
#include "index_rewrite.h"
#include "worker_pool.h"

#include <sched.h>

#include <optional>
#include <string>
#include <vector>

#include "clean_title.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "forwarding_file_system.h"
#include "fuzz_target.h"
#include "memory_file_system.h"
#include "program.h"
#include "recipe_files.h"
#include "scripted_run.h"
#include "scripted_terminal.h"
#include "sort_work_file.h"
#include "sort_work_line.h"
#include "tndr_profile.h"

namespace {

constexpr const char* kSorted = "TMP001.SRT";

// Hands every call on, but puts the input's bytes into the sorted work file the first time it
// is opened for reading: after the sort has written it, before the rewrite reads it.
class SpoilingFileSystem : public ForwardingFileSystem {
 public:
  SpoilingFileSystem(MemoryFileSystem& inner, std::string bytes, std::optional<size_t> spliceAt)
      : ForwardingFileSystem(inner), inner_(inner), bytes_(std::move(bytes)), spliceAt_(spliceAt) {}

  std::unique_ptr<FileHandle> Open(const std::string& path, OpenMode mode) override {
    if (path == kSorted && mode == OpenMode::kRead && !spoiled_) {
      spoiled_ = true;
      std::string text = bytes_;
      if (spliceAt_) {
        text = inner_.ReadFile(kSorted).value_or("");
        size_t at = text.empty() ? 0 : *spliceAt_ % (text.size() + 1);
        size_t cut = bytes_.empty() ? 0 : static_cast<unsigned char>(bytes_[0]) % 8;
        text.replace(at, std::min(cut, text.size() - at), bytes_.empty() ? "" : bytes_.substr(1));
      }
      inner_.WriteFile(kSorted, text);
      given_ = text;
    }
    return inner_.Open(path, mode);
  }

  // The sorted work file as the rewrite found it.
  const std::string& Given() const { return given_; }

 private:
  MemoryFileSystem& inner_;
  std::string bytes_;
  std::optional<size_t> spliceAt_;
  bool spoiled_ = false;
  std::string given_;
};

// Titles that sort, clean up and repeat in different ways.
const char* const kTitles[] = {"Zucchini Bread", "apple pie", "  Chili",  "Apple Pie", "",
                               "Same",           "Same",      "Egg\rNog", "A & B",     "x~y  z"};

// Record k of the test index: a title, categories, a mark and a tail that name k, so that each
// record can be told from every other.
std::string TestRecord(size_t k, unsigned seed) {
  IndexRecord record;
  for (size_t i = 61; i < kIndexRecordSize; ++i) record.bytes[i] = (unsigned char)(k * 31 + i);
  record.SetTitle(kTitles[(k + seed) % 10]);
  if (k % 3 == 0) record.bytes[0] = 75;  // a length past the field
  record.SetCategory(0, "Breads");
  std::string tag = "record " + std::to_string(k);
  std::copy(tag.begin(), tag.end(), record.bytes.begin() + 123);
  return std::string(reinterpret_cast<const char*>(record.bytes.data()), kIndexRecordSize);
}

// The record number at the end of a line read plainly: the text from column 121 with the
// blanks around it taken off, all digits. Nothing when it is not a number, or too long to be a
// record number at all.
std::optional<std::uint64_t> PlainNumber(const std::string& line) {
  if (line.size() <= 120) return std::nullopt;
  std::string text = line.substr(120);
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  size_t lead = text.find_first_not_of('0');
  std::string digits = lead == std::string::npos ? "0" : text.substr(lead);
  if (digits.size() > 18) return std::nullopt;
  return std::stoull(digits);
}

void CheckNumberReading(const std::string& line) {
  std::optional<std::uint64_t> code = SortLineRecordNumber(line), plain = PlainNumber(line);
  if (plain) {
    FUZZ_CHECK(code == plain);
  } else if (code) {
    // Only a number too long for the plain reading may still be read, and it is huge.
    FUZZ_CHECK(line.find_first_not_of(" 0123456789", 120) == std::string::npos);
    FUZZ_CHECK(*code >= 1000000000000000000ull);
  }
}

// The built-in sort starts a thread per usable core for every input; on one core it starts none,
// and sorts the same.
bool RunOnOneCore() {
  cpu_set_t set;
  CPU_ZERO(&set);
  int cpu = sched_getcpu();
  CPU_SET(cpu < 0 ? 0 : cpu, &set);
  return sched_setaffinity(0, sizeof(set), &set) == 0;
}

std::string Record(const std::string& index, size_t k) {
  return index.substr((k - 1) * kIndexRecordSize, kIndexRecordSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ProgramProfile profile = TndrProfile();
  static const bool oneCore = RunOnOneCore();
  (void)oneCore;
  FuzzInput in(data, size);
  size_t n = in.Byte() % 14;
  unsigned flags = in.Byte();
  size_t spliceAt = in.Word();
  std::string bytes = in.Rest();

  std::string old;
  for (size_t k = 1; k <= n; ++k) old += TestRecord(k, flags >> 4);
  if (flags & 1) old += "a partial record";
  const std::string backup = "the backup of an earlier sort";

  MemoryFileSystem memory;
  memory.WriteFile("INDEX.MME", old);
  if (flags & 2) memory.WriteFile("INDEX.BAK", backup);
  if (flags & 4) memory.WriteFile("INDEX.NEW", old + old);
  SpoilingFileSystem files(memory, bytes,
                           flags & 8 ? std::optional<size_t>(spliceAt) : std::nullopt);
  ScriptedTerminal terminal;
  Program program(profile, terminal, files);
  program.state.outputPath = ".\\";
  TitleCleanOptions options;
  options.ampersandToAnd = flags & 16;
  options.tildeToComma = flags & 32;
  options.removeDuplicateSpaces = flags & 64;
  if (flags & 128) options.filterCharacters = "e";

  int code = 0;
  try {
    // Its titles not held, the database's order goes through TMP001.SRT.
    WorkerPool pool(2);
    RewriteWorkspace workspace(pool, 1);
    RewriteIndex(program, {".\\", 1}, options, workspace);
  } catch (const TrappedError& error) {
    code = error.code;
  }

  // What the work file asks for: each line names an old recipe 2 to N, each exactly once.
  std::vector<std::string> lines = TextLines(files.Given());
  std::vector<std::uint64_t> olds;
  std::vector<bool> named(n + 1, false);
  bool once = n >= 1 && lines.size() == n - 1;
  for (const std::string& line : lines) {
    CheckNumberReading(line);
    std::optional<std::uint64_t> k = PlainNumber(line);
    if (!k || *k < 2 || *k > n || named[*k]) {
      once = false;
      continue;
    }
    named[*k] = true;
    olds.push_back(*k);
  }
  if (n == 0) once = lines.empty();

  if (code != 0) {
    FUZZ_CHECK(code == 63 && !once);
    FUZZ_CHECK(program.state.section == 3200);
    FUZZ_CHECK(memory.ReadFile("INDEX.MME") == old);
    FUZZ_CHECK(memory.ReadFile("INDEX.BAK") ==
               ((flags & 2) ? std::optional(backup) : std::nullopt));
    return 0;
  }
  FUZZ_CHECK(once);
  FUZZ_CHECK(memory.ReadFile("INDEX.BAK") == old);
  FUZZ_CHECK(!memory.ReadFile("INDEX.NEW"));
  std::string now = memory.ReadFile("INDEX.MME").value_or("");
  FUZZ_CHECK(now.size() == n * kIndexRecordSize);
  if (n >= 1) FUZZ_CHECK(Record(now, 1) == Record(old, 1));
  for (size_t k = 2; k <= n; ++k) {
    std::string record = Record(now, k), from = Record(old, size_t(olds[k - 2]));
    FUZZ_CHECK(record.substr(61) == from.substr(61));
    std::string title = lines[k - 2].size() > 60 ? lines[k - 2].substr(60, 60) : "";
    title.resize(60, ' ');
    FUZZ_CHECK(record.substr(1, 60) == title);
    size_t length = title.find_last_not_of(' ');
    FUZZ_CHECK(static_cast<unsigned char>(record[0]) ==
               (length == std::string::npos ? 0 : length + 1));
  }

  // The writer's own lines read back.
  std::string line;
  std::uint64_t number = spliceAt * 977 + n;
  AppendSortWorkLine(line, bytes.substr(0, 70), number);
  FUZZ_CHECK(SortLineRecordNumber(line) == number);
  return 0;
}
