// VSSL.REP of any bytes and length as the zap run loads it: the header written over record 1,
// the whole records loaded and judged by their period alone, more than 2500 records stopping
// with error 9, a short tail left for the first append; then appends and look-ups, all against
// a plain copy of the file. A file that cannot be loaded also goes through the zap run's start,
// which must end before any index is touched.
//
// Input: flags, a repeat count, a split point, the bytes of the appends, a 26-byte record,
// then file bytes; the file is their first part, the record repeated, and the rest (so that a
// short input can reach the 2500 limit).
#include "replace_list.h"

#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "fuzz_target.h"
#include "memory_file_system.h"
#include "program.h"
#include "recipe_files.h"
#include "scripted_terminal.h"
#include "vssl_profile.h"
#include "worker_pool.h"
#include "zap_run.h"

namespace {

constexpr size_t kRecord = ReplaceList::kRecordSize;
const std::string kHeader = "OLDCAT     ,NEWCAT     .\r\n";
const std::string kIndex = std::string(kIndexRecordSize * 2, 'i');

enum class Outcome { kLoaded, kDamaged, kTooMany };

// The file after the header is written, and what the load makes of it.
struct Model {
  std::string file;
  std::vector<ReplacePair> entries;
  Outcome outcome = Outcome::kLoaded;
};

Model LoadModel(const std::string* before) {
  Model m;
  m.file = before ? *before : "";
  if (m.file.size() < kRecord) m.file.resize(kRecord, '\0');
  m.file.replace(0, kRecord, kHeader);
  size_t count = m.file.size() / kRecord;
  for (size_t n = 1; n <= count; ++n) {
    if (n > size_t(ReplaceList::kCapacity)) {
      m.outcome = Outcome::kTooMany;
      break;
    }
    const char* r = m.file.data() + (n - 1) * kRecord;
    if (r[23] != '.') {
      m.outcome = Outcome::kDamaged;
      break;
    }
    ReplacePair pair;
    std::copy_n(r, kCategoryWidth, pair.oldName.begin());
    std::copy_n(r + 12, kCategoryWidth, pair.newName.begin());
    m.entries.push_back(pair);
  }
  return m;
}

bool SameEntries(const ReplaceList& list, const std::vector<ReplacePair>& entries) {
  if (list.Count() != int(entries.size())) return false;
  for (int e = 1; e <= list.Count(); ++e)
    if (list.Entry(e).oldName != entries[size_t(e - 1)].oldName ||
        list.Entry(e).newName != entries[size_t(e - 1)].newName)
      return false;
  return true;
}

// The replace pass as the rules describe it: every live entry in order, on the slot as it
// stands.
bool ReplaceModel(const std::vector<ReplacePair>& entries, CategorySlot& slot) {
  bool matched = false;
  for (size_t e = 1; e < entries.size(); ++e)
    if (entries[e].oldName == slot) {
      slot = entries[e].newName;
      matched = true;
    }
  return matched;
}

void CheckReplace(const ReplaceList& list, const std::vector<ReplacePair>& entries,
                  CategorySlot slot) {
  CategorySlot got = slot, want = slot;
  FUZZ_CHECK(list.Replace(got) == ReplaceModel(entries, want));
  FUZZ_CHECK(got == want);
}

// The zap run's start on a list that cannot be loaded: CAT.TXT is made empty and the run ends,
// with the damaged-file message or error 9, and the folder's index as it was.
void CheckZapRunStops(const std::string* before, const Model& model) {
  static const ProgramProfile profile = VsslProfile();
  MemoryFileSystem files;
  if (before) files.WriteFile("VSSL.REP", *before);
  files.WriteFile("DB/INDEX.MME", kIndex);
  ScriptedTerminal terminal;
  Program program(profile, terminal, files);
  program.state.outputPath = ".\\";
  program.state.optionValues = {"N", "Y", "Y", "Y", "Y", "Y", "Y"};
  program.state.pathGrid.At(1, 1) = "DB\\";
  VsslTotals totals;
  WorkerPool pool(1);
  int status = -1, code = 0;
  try {
    ZapRun(program, totals, pool);
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const TrappedError& error) {
    code = error.code;
  }
  if (model.outcome == Outcome::kDamaged) {
    FUZZ_CHECK(status == 1);
    FUZZ_CHECK(program.screen.RowText(4).rfind("The VSSL.REP file is corrupted.", 0) == 0);
    FUZZ_CHECK(program.screen.RowText(14).rfind("Otherwise, the only alternative", 0) == 0);
  } else {
    FUZZ_CHECK(code == 9 && program.state.section == 3100);
  }
  FUZZ_CHECK(files.ReadFile("CAT.TXT") == "");
  FUZZ_CHECK(files.ReadFile("VSSL.REP") == model.file);
  FUZZ_CHECK(files.ReadFile("DB/INDEX.MME") == kIndex);
  FUZZ_CHECK(!files.ReadFile("DB/INDEX.NEW"));
  FUZZ_CHECK(totals.zappedCount == 0 && totals.recipesRead == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  unsigned flags = in.Byte();
  // Mostly short files; now and then one near the limit.
  size_t repeats = in.Word() % (flags & 0x10 ? 2600 : 64);
  size_t split = in.Byte() * kRecord;
  std::string appends = in.Bytes(flags >> 1 & 7);
  std::string filler = in.Bytes(kRecord);
  std::string rest = in.Rest();
  if (split > rest.size()) split = rest.size();
  std::string text = rest.substr(0, split);
  if (filler.size() == kRecord)
    for (size_t i = 0; i < repeats; ++i) text += filler;
  text += rest.substr(split);
  bool missing = (flags & 1) && text.empty();

  const std::string* before = missing ? nullptr : &text;
  Model model = LoadModel(before);
  MemoryFileSystem files;
  if (before) files.WriteFile("VSSL.REP", text);
  ReplaceList list;
  int code = 0;
  bool loaded = false;
  try {
    loaded = list.Load(files);
  } catch (const TrappedError& error) {
    code = error.code;
  }
  FUZZ_CHECK(files.ReadFile("VSSL.REP") == model.file);
  switch (model.outcome) {
    case Outcome::kTooMany:
      FUZZ_CHECK(code == 9);
      break;
    case Outcome::kDamaged:
      FUZZ_CHECK(code == 0 && !loaded);
      break;
    case Outcome::kLoaded:
      FUZZ_CHECK(code == 0 && loaded);
      FUZZ_CHECK(SameEntries(list, model.entries));
      break;
  }
  if (model.outcome != Outcome::kLoaded) {
    list.Close();
    CheckZapRunStops(before, model);
    return 0;
  }

  // Appends land at the next record, over a short tail, each on the file at once; entry 2501
  // stops with error 9 and leaves the file as it was.
  for (size_t i = 0; i < appends.size(); ++i) {
    unsigned choice = static_cast<unsigned char>(appends[i]);
    ReplacePair pair;
    pair.oldName = choice & 1 ? model.entries[(choice >> 1) % model.entries.size()].newName
                              : MakeSlot("LEARNED" + std::to_string(choice % 3));
    pair.newName = choice & 0x80 ? BlankSlot() : MakeSlot("NEW" + std::to_string(i));
    bool full = model.entries.size() >= size_t(ReplaceList::kCapacity);
    code = 0;
    try {
      list.Append(pair.oldName, pair.newName);
    } catch (const TrappedError& error) {
      code = error.code;
    }
    if (full) {
      FUZZ_CHECK(code == 9);
    } else {
      FUZZ_CHECK(code == 0);
      size_t at = model.entries.size() * kRecord;
      auto record = ReplaceRecord(pair);
      if (model.file.size() < at + kRecord) model.file.resize(at + kRecord);
      model.file.replace(at, kRecord, record.data(), kRecord);
      model.entries.push_back(pair);
    }
    FUZZ_CHECK(files.ReadFile("VSSL.REP") == model.file);
    FUZZ_CHECK(SameEntries(list, model.entries));
  }

  // Look-ups of names that are in the list (chains included), one that is not, and blanks.
  size_t count = model.entries.size();
  for (size_t e : {size_t(1), size_t(2), count / 2, count - 1, count})
    if (e >= 1 && e <= count) {
      CheckReplace(list, model.entries, model.entries[e - 1].oldName);
      CheckReplace(list, model.entries, model.entries[e - 1].newName);
    }
  CheckReplace(list, model.entries, BlankSlot());
  CheckReplace(list, model.entries, MakeSlot("LEARNED0"));
  list.Close();
  FUZZ_CHECK(files.ReadFile("VSSL.REP") == model.file);
  return 0;
}
