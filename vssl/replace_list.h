#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "category_slot.h"
#include "name_map.h"

class FileSystem;

struct ReplacePair {
  CategorySlot oldName;
  CategorySlot newName;  // all blanks: the old category is deleted
};

// The learned pairs of old and new category names, kept in VSSL.REP in the current folder as
// 26-byte lines. Entry 1 is always the header pair ("OLDCAT", "NEWCAT"); entries 2 to Count()
// are live, in file order.
class ReplaceList {
 public:
  static constexpr int kCapacity = 2500;
  static constexpr size_t kRecordSize = 26;

  // A list in memory only, holding the header pair.
  ReplaceList();
  ReplaceList(ReplaceList&&) noexcept;
  ReplaceList& operator=(ReplaceList&&) noexcept;
  ~ReplaceList();

  // Reads VSSL.REP (created when missing), rewrites its header record and loads every whole
  // record. False when a record lacks its period in column 24. More than 2500 records throw
  // TrappedError{ErrorCode::kSubscriptOutOfRange}; a write-protected file is refused (70).
  // Without save (a dry run) the file is never written: a missing one reads as the header alone,
  // and appends stay in memory.
  bool Load(FileSystem& files, bool save = true);

  int Count() const { return int(entries_.size()); }
  // Grows with every change of the entries.
  std::uint64_t Version() const { return version_; }
  const ReplacePair& Entry(int e) const { return entries_[size_t(e - 1)]; }

  // Writes the pair to the file at once as record Count() + 1 (over a short tail left by an
  // editor), then makes it the next entry. Entry 2501 throws
  // TrappedError{ErrorCode::kSubscriptOutOfRange}. The file is saved whole each time, so a
  // power cut leaves it with or without the pair, never cut short.
  void Append(const CategorySlot& oldName, const CategorySlot& newName);

  // The replace pass for one slot: every live entry in list order whose old name equals the
  // slot as it stands then replaces it, so pairs chain forward. True when any entry matched.
  bool Replace(CategorySlot& slot) const;

  // Appends from now on stay in memory.
  void Close();

 private:
  void Index(int e);
  std::vector<ReplacePair> entries_;
  NameMap<std::vector<int>> byOldName_;  // live entry numbers of each old name, ascending
  FileSystem* files_ = nullptr;          // where appends are saved
  std::string records_;                  // the file's records, one per entry
  std::uint64_t version_ = 0;
};

// One record of VSSL.REP: old name, ",", new name, ".", CR LF.
std::array<char, ReplaceList::kRecordSize> ReplaceRecord(const ReplacePair& pair);
