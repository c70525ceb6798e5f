#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "category_slot.h"
#include "name_map.h"

class FileSystem;
class RecordFile;

// The category names of one database folder, in the order of its CATFILE.MME. Entries 1 to
// Count() are the table; entry 0 is the picker's skip entry.
class CategoryTable {
 public:
  static constexpr int kCapacity = 2500;

  CategoryTable();

  int Count() const { return int(entries_.size()) - 1; }
  // Grows with every change of entries 1 to Count().
  std::uint64_t Version() const { return version_; }
  const CategorySlot& Entry(int k) const { return entries_[size_t(k)]; }
  void SetSkipEntry() { entries_[0] = MakeSlot("  SKIP IT  "); }

  // Empties the table (entry 0 stays).
  void Clear();
  // The name, blank-padded, as entry Count() + 1; entry 2501 throws
  // TrappedError{ErrorCode::kSubscriptOutOfRange}.
  void Add(std::string_view name);
  // Clears the table and loads CATFILE.MME: records from 1 up to the first with a zero length
  // (or the end of the file, which reads as zero bytes).
  void Load(RecordFile& file);

  // True when the name equals one of entries 1 to Count() byte for byte.
  bool Contains(const CategorySlot& name) const;
  // The last entry 1 to Count() equal to the name apart from the letter case of a to z; 0 when
  // none is.
  int LastCaseMatch(const CategorySlot& name) const;

 private:
  struct Spellings {
    int last = 0;                     // the last entry of this upper-cased form
    std::vector<CategorySlot> exact;  // every spelling of it in the table
  };
  std::vector<CategorySlot> entries_;
  NameMap<Spellings> byUpper_;
  std::uint64_t version_ = 0;
};

// The folder's CATFILE.MME opened for reading as 12-byte records; a missing one is created
// empty first, or without makeMissing (a dry run) left missing: nullptr, an empty table.
std::unique_ptr<RecordFile> OpenCategoryFile(FileSystem& files, const std::string& folderPath,
                                             bool makeMissing = true);
