/*
 * Keeps the category names in file order, beside a map from each upper-cased form to its last
 * position and its spellings, so exact and case-blind look-ups each take one map search.
 */
#include "category_table.h"

#include <algorithm>

#include "recipe_files.h"
#include "record_file.h"

// Entry 0 is there from the start, so real positions begin at 1 and LastCaseMatch can return 0 for
// no match.
CategoryTable::CategoryTable() : entries_(1, BlankSlot()) {}

void CategoryTable::Clear() {
  entries_.resize(1);
  byUpper_.Clear();
  ++version_;
}

void CategoryTable::Add(std::string_view name) {
  if (Count() >= kCapacity) throw TrappedError{ErrorCode::kSubscriptOutOfRange};
  CategorySlot slot = MakeSlot(name);
  entries_.push_back(slot);
  ++version_;
  // With Soups as entry 3 and SOUPS as entry 7, both are in exact, and last is 7.
  Spellings& s = byUpper_[UpperSlot(slot)];
  s.last = Count();
  if (std::find(s.exact.begin(), s.exact.end(), slot) == s.exact.end()) s.exact.push_back(slot);
}

void CategoryTable::Load(RecordFile& file) {
  Clear();
  CategoryRecord record;
  for (std::uint64_t k = 1;; ++k) {
    file.Read(k, record.bytes.data());
    if (record.NameLength() == 0) break;
    Add(record.Name());
  }
}

bool CategoryTable::Contains(const CategorySlot& name) const {
  const Spellings* s = byUpper_.Find(UpperSlot(name));
  return s && std::find(s->exact.begin(), s->exact.end(), name) != s->exact.end();
}

int CategoryTable::LastCaseMatch(const CategorySlot& name) const {
  const Spellings* s = byUpper_.Find(UpperSlot(name));
  return s ? s->last : 0;
}

std::unique_ptr<RecordFile> OpenCategoryFile(FileSystem& files, const std::string& folderPath,
                                             bool makeMissing) {
  std::string path = folderPath + "CATFILE.MME";
  if (!files.Exists(path)) {
    if (!makeMissing) return nullptr;
    // Opening for append and closing at once makes the empty file that the read below needs.
    files.Open(path, OpenMode::kAppend)->Close();
  }
  return std::make_unique<RecordFile>(files.Open(path, OpenMode::kRead), kCategoryRecordSize,
                                      size_t(64) << 10);
}
