/*
 * Keeps the replace pairs in memory and in the file at the same positions, with an index from old
 * name to entry numbers for the lookups. Load must come first if new pairs are to reach the file:
 * without an open file, Append changes memory only. Replace works from memory alone.
 */
#include "replace_list.h"

#include <algorithm>
#include <cstring>

#include "file_system.h"

namespace {

const ReplacePair kHeader{MakeSlot("OLDCAT"), MakeSlot("NEWCAT")};

}  // namespace

std::array<char, ReplaceList::kRecordSize> ReplaceRecord(const ReplacePair& pair) {
  std::array<char, ReplaceList::kRecordSize> r;
  std::memcpy(r.data(), pair.oldName.data(), kSlotWidth);
  r[11] = ',';
  std::memcpy(r.data() + 12, pair.newName.data(), kSlotWidth);
  r[23] = '.';
  r[24] = '\r';
  r[25] = '\n';
  return r;
}

ReplaceList::ReplaceList() : entries_{kHeader} {}
ReplaceList::ReplaceList(ReplaceList&&) noexcept = default;
ReplaceList& ReplaceList::operator=(ReplaceList&&) noexcept = default;
ReplaceList::~ReplaceList() = default;

bool ReplaceList::Load(FileSystem& files) {
  file_ = files.Open("VSSL.REP", OpenMode::kReadWrite);
  auto header = ReplaceRecord(kHeader);
  file_->WriteAt(0, header.data(), header.size());
  std::uint64_t count = file_->Length() / kRecordSize;
  // Records past the capacity are never stored; reading stops at the first of them.
  std::uint64_t wanted = std::min<std::uint64_t>(count, kCapacity + 1);
  std::vector<char> bytes(size_t(wanted) * kRecordSize);
  size_t got = file_->ReadAt(0, bytes.data(), bytes.size());
  // A trailing part of a record is dropped. If fewer whole records arrive than the length
  // promised, the loop below throws kInputPastEnd.
  bytes.resize(got - got % kRecordSize);
  entries_.clear();
  byOldName_.Clear();
  ++version_;
  for (std::uint64_t n = 1; n <= count; ++n) {
    if (n > std::uint64_t(kCapacity)) throw TrappedError{ErrorCode::kSubscriptOutOfRange};
    if (n * kRecordSize > bytes.size()) throw TrappedError{ErrorCode::kInputPastEnd};
    const char* r = bytes.data() + (n - 1) * kRecordSize;
    // The records before the damaged one stay loaded and the file stays open, so the caller has to
    // close it.
    if (r[23] != '.') return false;
    ReplacePair pair;
    std::memcpy(pair.oldName.data(), r, kSlotWidth);
    std::memcpy(pair.newName.data(), r + 12, kSlotWidth);
    entries_.push_back(pair);
    Index(int(n));
    ++version_;
  }
  return true;
}

void ReplaceList::Index(int e) {
  // Entry 1 is left out, so the header pair never replaces a category named OLDCAT.
  if (e >= 2) byOldName_[entries_[size_t(e - 1)].oldName].push_back(e);
}

void ReplaceList::Append(const CategorySlot& oldName, const CategorySlot& newName) {
  if (Count() >= kCapacity) throw TrappedError{ErrorCode::kSubscriptOutOfRange};
  ReplacePair pair{oldName, newName};
  if (file_) {
    auto record = ReplaceRecord(pair);
    file_->WriteAt(std::uint64_t(Count()) * kRecordSize, record.data(), record.size());
  }
  entries_.push_back(pair);
  Index(Count());
  ++version_;
}

bool ReplaceList::Replace(CategorySlot& slot) const {
  bool matched = false;
  // Each match must have a higher entry number than the last, which ends the loop even on a cycle:
  // with entry 2 turning A into B and entry 3 turning B into A, slot A becomes B, then A again,
  // and stops.
  int after = 1;
  for (;;) {
    const std::vector<int>* entries = byOldName_.Find(slot);
    if (!entries) break;
    auto next = std::upper_bound(entries->begin(), entries->end(), after);
    if (next == entries->end()) break;
    after = *next;
    slot = entries_[size_t(after - 1)].newName;
    matched = true;
  }
  return matched;
}

void ReplaceList::Close() {
  if (file_) {
    // file_ is emptied first, so a second Close does nothing.
    auto file = std::move(file_);
    file->Close();
  }
}
