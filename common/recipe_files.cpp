#include "recipe_files.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>

#include "dos_path.h"
#include "run_state.h"

std::string_view IndexRecord::RecipeTitle() const {
  return TitleText().substr(0, std::min(size_t(TitleLength()), kTitleWidth));
}

std::string_view IndexRecord::CategoryText(int slot) const {
  return CategoryName(slot).substr(0, std::min(size_t(CategoryLength(slot)), kCategoryWidth));
}

namespace {

size_t LengthWithoutTrailingBlanks(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}

void WritePadded(unsigned char* field, size_t width, std::string_view text) {
  size_t n = text.size() < width ? text.size() : width;
  std::memcpy(field, text.data(), n);
  std::memset(field + n, ' ', width - n);
}

}  // namespace

void IndexRecord::SetTitle(std::string_view title) {
  WritePadded(&bytes[kTitleOffset], kTitleWidth, title);
  bytes[kTitleLengthOffset] = static_cast<unsigned char>(LengthWithoutTrailingBlanks(TitleText()));
}

void IndexRecord::SetCategory(int slot, std::string_view name) {
  WritePadded(&bytes[CategoryOffset(slot) + 1], kCategoryWidth, name);
  bytes[CategoryOffset(slot)] =
      static_cast<unsigned char>(LengthWithoutTrailingBlanks(CategoryName(slot)));
}

void IndexRecord::SetDeletionMark(int mark) {
  bytes[kDeletionMarkOffset] = static_cast<unsigned char>(mark & 0xFF);
  bytes[kDeletionMarkOffset + 1] = static_cast<unsigned char>((mark >> 8) & 0xFF);
}

namespace {

constexpr size_t kIndexReadAhead = size_t(6) << 20;

RecordFile OpenIndexRecords(FileSystem& files, const std::string& path, OpenMode mode) {
  if (mode != OpenMode::kRead) {
    // The index is never written or cut, and a pass that opens it for writing must not make
    // an empty one where the folder has lost its own: the swap would then delete the backup.
    if (!files.Exists(path)) throw TrappedError{ErrorCode::kFileNotFound};
    mode = OpenMode::kReadWrite;
  }
  std::unique_ptr<FileHandle> handle = files.Open(path, mode);
  std::uint64_t length = handle->Length();
  // A small index needs no 6 MB of fresh memory.
  size_t buffer = length < kIndexReadAhead ? size_t(length) : kIndexReadAhead;
  if (buffer < kIndexRecordSize) buffer = kIndexRecordSize;
  return RecordFile(std::move(handle), kIndexRecordSize, buffer);
}

}  // namespace

IndexFile::IndexFile(FileSystem& files, const std::string& folderPath, OpenMode mode)
    : file_(OpenIndexRecords(files, folderPath + "INDEX.MME", mode)), count_(file_.RecordCount()) {}

void IndexFile::Read(std::uint64_t k, IndexRecord& record) {
  // The bytes after the last whole record are not a record and are never handed out.
  if (k == 0 || k > count_) {
    record.bytes.fill(0);
    return;
  }
  file_.Read(k, record.bytes.data());
}

bool FolderHoldsIndex(FileSystem& files, const std::string& folderPath) {
  auto length = files.FileLength(folderPath + "INDEX.MME");
  return length && *length >= 1;
}

bool IsProcessedEntry(std::string_view entry) {
  return !entry.empty();
}

void VisitDatabases(
    FileSystem& files, PathGrid& grid,
    const std::function<void(const std::string& folder, int page, int row)>& visit) {
  std::set<FileIdentity> visited;
  for (int page = 1; page <= PathGrid::kPages; ++page) {
    for (int row = 1; row <= PathGrid::kRows; ++row) {
      std::string& entry = grid.At(page, row);
      if (entry.size() == 11 && entry[0] == '.' && IsPathSeparator(entry[1]) &&
          entry.substr(2) == "INDEX.MME")
        entry = entry.substr(0, 2);
      if (!IsProcessedEntry(entry)) continue;
      std::string folder = entry;
      // A folder that cannot be reached is visited all the same: the pass reports it.
      std::optional<FileIdentity> identity;
      try {
        identity = files.FolderIdentity(folder);
      } catch (const TrappedError&) {
      }
      if (identity && !visited.insert(*identity).second) continue;
      visit(folder, page, row);
    }
  }
}
