#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "field_widths.h"
#include "file_system.h"
#include "record_file.h"

class PathGrid;

constexpr size_t kIndexRecordSize = 634;
constexpr size_t kCategoryRecordSize = 12;
constexpr int kCategorySlots = 5;

// One 634-byte record of INDEX.MME. Record 1 is the index's own header; records 2 to N are
// recipes. Every byte not named here is carried over unchanged.
struct IndexRecord {
  // Where the fields lie, counted from 0: the title's length byte and its 60 bytes; five
  // category slots of a length byte and 11 bytes each; the 16-bit deletion mark. The named
  // fields end at kFieldsEnd.
  static constexpr size_t kTitleLengthOffset = 0, kTitleOffset = 1;
  static constexpr size_t kCategoriesOffset = 61, kCategorySlotSize = 12;
  static constexpr size_t kCategoriesSize = kCategorySlots * kCategorySlotSize;
  static constexpr size_t kDeletionMarkOffset = 121;
  static constexpr size_t kFieldsEnd = kDeletionMarkOffset + 2;
  // The length byte of slot 0 to 4; its name follows.
  static constexpr size_t CategoryOffset(int slot) {
    return kCategoriesOffset + kCategorySlotSize * size_t(slot);
  }

  std::array<unsigned char, kIndexRecordSize> bytes{};

  int TitleLength() const { return bytes[kTitleLengthOffset]; }
  // The 60 bytes of the title field.
  std::string_view TitleText() const { return Field(kTitleOffset, kTitleWidth); }
  // The first TitleLength bytes of the title field (all 60 when the length is above 60).
  std::string_view RecipeTitle() const;
  int CategoryLength(int slot) const { return bytes[CategoryOffset(slot)]; }
  // The 11 bytes of a category slot's name field.
  std::string_view CategoryName(int slot) const {
    return Field(CategoryOffset(slot) + 1, kCategoryWidth);
  }
  // The first CategoryLength bytes of the slot's name (all 11 when the length is above 11).
  std::string_view CategoryText(int slot) const;
  // The 16-bit little-endian mark, read as a signed number.
  int DeletionMark() const {
    return std::int16_t(
        std::uint16_t(bytes[kDeletionMarkOffset] | (bytes[kDeletionMarkOffset + 1] << 8)));
  }
  bool IsFlaggedForDeletion() const { return DeletionMark() >= 30000; }

  // Writes the title blank-padded to 60 bytes; its length is that without trailing blanks.
  void SetTitle(std::string_view title);
  // Writes a slot's name blank-padded to 11 bytes; its length is that without trailing blanks.
  void SetCategory(int slot, std::string_view name);
  // Writes the deletion mark (30000 and above flag the recipe).
  void SetDeletionMark(int mark);

 private:
  std::string_view Field(size_t offset, size_t width) const {
    return {reinterpret_cast<const char*>(bytes.data()) + offset, width};
  }
};

// The number shown for the recipe in record k.
inline long long RecipeNumber(std::uint64_t recordNumber) {
  return (long long)recordNumber - 1;
}

// One 12-byte record of CATFILE.MME; a NameLength of 0 ends the table.
struct CategoryRecord {
  std::array<unsigned char, kCategoryRecordSize> bytes{};
  int NameLength() const { return bytes[0]; }
  std::string_view NameText() const {
    return {reinterpret_cast<const char*>(bytes.data()) + 1, kCategoryWidth};
  }
  // The first NameLength bytes (all 11 when the length is above 11).
  std::string_view Name() const {
    return NameText().substr(0, std::min(size_t(NameLength()), kCategoryWidth));
  }
};

// A folder's INDEX.MME opened as 634-byte records. N is the whole records in the file; a
// shorter tail is never read. Sequential passes read through a large buffer. Any mode but kRead
// opens it for reading and writing, and only when it exists: it is never created or cut.
class IndexFile {
 public:
  IndexFile(FileSystem& files, const std::string& folderPath, OpenMode mode = OpenMode::kRead);
  std::uint64_t RecordCount() const { return count_; }
  // Reads record k (1 to N); any other k gives zero bytes.
  void Read(std::uint64_t k, IndexRecord& record);
  // Who may use the index; a write-protected one is never replaced.
  FileAccess Access() { return file_.File().Access(); }
  // The file underneath, for reads of records in runs (from several threads at once).
  FileHandle& File() { return file_.File(); }
  void Close() { file_.Close(); }

 private:
  RecordFile file_;
  std::uint64_t count_;
};

// Whether the folder of folderPath ("" for the current folder) holds an INDEX.MME of at least 1
// byte; a failing look-up throws.
bool FolderHoldsIndex(FileSystem& files, const std::string& folderPath);

// True when a PathGrid entry is processed by the passes: every entry but the empty one. (The
// path check has accepted each; passing over those below "A", such as "..\MM\" or "2024\",
// would leave a folder untouched and report it done.)
bool IsProcessedEntry(std::string_view entry);

// Visits the PathGrid pages 1 to 9, rows 1 to 10. An entry ".\INDEX.MME" becomes ".\" first (in
// memory only); empty entries are passed over, and so is a folder visited before under another
// text (one device and inode). visit gets the folder path and the entry's page and row.
void VisitDatabases(FileSystem& files, PathGrid& grid,
                    const std::function<void(const std::string& folder, int page, int row)>& visit);
