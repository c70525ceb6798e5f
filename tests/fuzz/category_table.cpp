// CATFILE.MME of any bytes and length loaded into the zapper's category table, then a second
// folder's file into the same table: the names up to the first zero length or the end of the
// file, more than 2500 stopping with error 9, a missing file created empty, nothing of the
// first folder left behind; and the table's look-ups against a plain list of its names.
//
// Input: flags, a repeat count, a split point, a 12-byte record, then file bytes; the first
// folder's file is the bytes before the split with the record repeated after them (so that a
// short input can reach the limit), the second folder's the bytes after it.
#include "category_table.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ascii_case.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "fuzz_target.h"
#include "memory_file_system.h"
#include "recipe_files.h"
#include "record_file.h"

namespace {

struct Model {
  std::vector<CategorySlot> names;
  bool tooMany = false;
};

Model TableModel(const std::string& file) {
  Model m;
  for (size_t offset = 0;; offset += kCategoryRecordSize) {
    std::string record = offset < file.size() ? file.substr(offset, kCategoryRecordSize) : "";
    record.resize(kCategoryRecordSize, '\0');
    size_t length = static_cast<unsigned char>(record[0]);
    if (length == 0) break;
    if (m.names.size() == size_t(CategoryTable::kCapacity)) {
      m.tooMany = true;
      break;
    }
    m.names.push_back(MakeSlot(record.substr(1, std::min<size_t>(length, kCategoryWidth))));
  }
  return m;
}

// Names looked up in the table, with what a walk of its names finds for them: whether one is
// equal byte for byte, and the last that is equal but for the letter case.
struct Probe {
  CategorySlot name, upper;
  bool found = false;
  int last = 0;
};

void CheckLookUps(const CategoryTable& table, const Model& m, std::vector<Probe>& probes) {
  for (Probe& p : probes) p.upper = UpperSlot(p.name);
  // Word by word: memcmp would be traced by the fuzzer at every name.
  for (size_t k = 1; k <= m.names.size(); ++k) {
    CategorySlot upper = UpperSlot(m.names[k - 1]);
    for (Probe& p : probes) {
      if (SlotEquals(m.names[k - 1], p.name)) p.found = true;
      if (SlotEquals(upper, p.upper)) p.last = int(k);
    }
  }
  for (const Probe& p : probes) {
    FUZZ_CHECK(table.Contains(p.name) == p.found);
    FUZZ_CHECK(table.LastCaseMatch(p.name) == p.last);
  }
}

CategorySlot LowerSlot(CategorySlot slot) {
  for (char& c : slot) c = LowerAscii(c);
  return slot;
}

// Loads one folder's file; false when the load stopped with error 9, as the model says it must.
bool LoadAndCheck(MemoryFileSystem& files, CategoryTable& table, const std::string& folder,
                  const std::string* bytes) {
  std::string host = folder.substr(0, folder.size() - 1) + "/CATFILE.MME";
  if (bytes)
    files.WriteFile(host, *bytes);
  else
    files.MakeFolder(folder.substr(0, folder.size() - 1));
  const std::string before = bytes ? *bytes : "";
  Model m = TableModel(before);
  std::unique_ptr<RecordFile> file = OpenCategoryFile(files, folder);
  int code = 0;
  try {
    table.Load(*file);
  } catch (const TrappedError& error) {
    code = error.code;
  }
  file->Close();
  FUZZ_CHECK(files.ReadFile(host) == before);
  FUZZ_CHECK(code == (m.tooMany ? 9 : 0));
  if (m.tooMany) return false;

  FUZZ_CHECK(table.Count() == int(m.names.size()));
  for (size_t k = 1; k <= m.names.size(); ++k) FUZZ_CHECK(table.Entry(int(k)) == m.names[k - 1]);
  size_t count = m.names.size();
  std::vector<Probe> probes;
  for (size_t k : {size_t(1), size_t(2), count / 2, count})
    if (k >= 1 && k <= count)
      for (const CategorySlot& name :
           {m.names[k - 1], UpperSlot(m.names[k - 1]), LowerSlot(m.names[k - 1])})
        probes.push_back({name, {}});
  for (const char* name : {"", "None", "  SKIP IT  "}) probes.push_back({MakeSlot(name), {}});
  CheckLookUps(table, m, probes);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  unsigned flags = in.Byte();
  // Mostly short files; now and then one near the limit.
  size_t repeats = in.Word() % (flags & 4 ? 2600 : 64);
  size_t split = in.Byte() * kCategoryRecordSize;
  std::string filler = in.Bytes(kCategoryRecordSize);
  std::string rest = in.Rest();
  if (split > rest.size()) split = rest.size();
  std::string first = rest.substr(0, split);
  for (size_t i = 0; i < repeats; ++i) first += filler;
  std::string second = rest.substr(split);

  MemoryFileSystem files;
  CategoryTable table;
  // The picker's entry 0 is no part of the table.
  if (flags & 2) table.SetSkipEntry();
  if (!LoadAndCheck(files, table, "DB1\\", &first)) return 0;
  bool missing = (flags & 1) && second.empty();
  LoadAndCheck(files, table, "DB2\\", missing ? nullptr : &second);
  return 0;
}
