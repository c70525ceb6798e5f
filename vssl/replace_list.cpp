/*
 * Maps old category names to new ones, with the pairs held in memory and in VSSL.REP. Load fills
 * the entries and settles whether later appends reach the file; Append saves first and then
 * extends the list; Replace searches through an index of old names; Close ends the saving but
 * leaves the pairs usable.
 */
#include "replace_list.h"

#include <algorithm>
#include <cstring>

#include "file_system.h"
#include "whole_file.h"

namespace {

const ReplacePair kHeader{MakeSlot("OLDCAT"), MakeSlot("NEWCAT")};
const std::string kFileName = "VSSL.REP";
// A record: the old name, ",", the new name, ".", CR LF.
constexpr size_t kNewNameOffset = kCategoryWidth + 1;
static_assert(ReplaceList::kRecordSize == 2 * kCategoryWidth + 4);

}  // namespace

std::array<char, ReplaceList::kRecordSize> ReplaceRecord(const ReplacePair& pair) {
  std::array<char, ReplaceList::kRecordSize> r;
  std::memcpy(r.data(), pair.oldName.data(), kCategoryWidth);
  r[kCategoryWidth] = ',';
  std::memcpy(r.data() + kNewNameOffset, pair.newName.data(), kCategoryWidth);
  r[kNewNameOffset + kCategoryWidth] = '.';
  r[ReplaceList::kRecordSize - 2] = '\r';
  r[ReplaceList::kRecordSize - 1] = '\n';
  return r;
}

ReplaceList::ReplaceList() : entries_{kHeader} {}
ReplaceList::ReplaceList(ReplaceList&&) noexcept = default;
ReplaceList& ReplaceList::operator=(ReplaceList&&) noexcept = default;
ReplaceList::~ReplaceList() = default;

bool ReplaceList::Load(FileSystem& files, bool save) {
  std::string bytes;
  bool there = files.FileLength(kFileName).has_value();
  if (there) {
    std::unique_ptr<FileHandle> file = files.Open(kFileName, OpenMode::kRead);
    if (!file->Access().writable) throw TrappedError{ErrorCode::kPermissionDenied, kFileName};
    bytes.resize(size_t(file->Length()));
    bytes.resize(file->ReadAt(0, bytes.data(), bytes.size()));
    file->Close();
  }
  std::string loaded = bytes;
  // A missing or short file is filled up to one record, and the first record is then overwritten
  // with the header. With save on, the file is written only if it was missing or this changed it.
  if (loaded.size() < kRecordSize) loaded.resize(kRecordSize, '\0');
  auto header = ReplaceRecord(kHeader);
  loaded.replace(0, kRecordSize, header.data(), header.size());
  if (save && (!there || loaded != bytes)) SaveWholeFile(files, kFileName, loaded);
  files_ = save ? &files : nullptr;
  std::uint64_t count = loaded.size() / kRecordSize;
  entries_.clear();
  byOldName_.Clear();
  ++version_;
  for (std::uint64_t n = 1; n <= count; ++n) {
    if (n > std::uint64_t(kCapacity)) throw TrappedError{ErrorCode::kSubscriptOutOfRange};
    const char* r = loaded.data() + (n - 1) * kRecordSize;
    // Byte 23 is the full stop after the two names and the comma: 11 + 1 + 11.
    if (r[23] != '.') return false;
    ReplacePair pair;
    std::memcpy(pair.oldName.data(), r, kCategoryWidth);
    std::memcpy(pair.newName.data(), r + kNewNameOffset, kCategoryWidth);
    entries_.push_back(pair);
    Index(int(n));
    ++version_;
  }
  // A short tail is no record: the first append takes its place.
  records_ = loaded.substr(0, size_t(count) * kRecordSize);
  return true;
}

void ReplaceList::Index(int e) {
  // Entry 1 is the header and stays out of the index. Entries are added in rising order, which the
  // upper_bound in Replace relies on.
  if (e >= 2) byOldName_[entries_[size_t(e - 1)].oldName].push_back(e);
}

void ReplaceList::Append(const CategorySlot& oldName, const CategorySlot& newName) {
  if (Count() >= kCapacity) throw TrappedError{ErrorCode::kSubscriptOutOfRange};
  ReplacePair pair{oldName, newName};
  if (files_) {
    auto record = ReplaceRecord(pair);
    std::string records = records_;
    records.append(record.data(), record.size());
    // If saving throws, neither records_ nor the entries have changed.
    SaveWholeFile(*files_, kFileName, records);
    records_ = std::move(records);
  }
  entries_.push_back(pair);
  Index(Count());
  ++version_;
}

bool ReplaceList::Replace(CategorySlot& slot) const {
  bool matched = false;
  int after = 1;
  for (;;) {
    const std::vector<int>* entries = byOldName_.Find(slot);
    if (!entries) break;
    // Only entries after the last one used may match, so the chain ends even if two pairs map to
    // each other. With entry 2 Veg to Vegetable and entry 4 Vegetable to Vegetables, Veg becomes
    // Vegetables; with the two swapped it stops at Vegetable.
    auto next = std::upper_bound(entries->begin(), entries->end(), after);
    if (next == entries->end()) break;
    after = *next;
    slot = entries_[size_t(after - 1)].newName;
    matched = true;
  }
  return matched;
}

void ReplaceList::Close() {
  files_ = nullptr;
  records_.clear();
}
