// INDEX.MME of any length and any bytes: the record count, every record's bytes as read, its
// derived values, and the written forms of its title and categories.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "fuzz_target.h"
#include "memory_file_system.h"
#include "recipe_files.h"

namespace {

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string Padded(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// Every byte outside [from, to) is as it was.
bool SameOutside(const IndexRecord& a, const IndexRecord& b, size_t from, size_t to) {
  return std::memcmp(a.bytes.data(), b.bytes.data(), from) == 0 &&
         std::memcmp(a.bytes.data() + to, b.bytes.data() + to, kIndexRecordSize - to) == 0;
}

void CheckSetTitle(const IndexRecord& record, std::string_view title) {
  IndexRecord changed = record;
  changed.SetTitle(title);
  std::string field = Padded(title, kTitleWidth);
  FUZZ_CHECK(changed.TitleText() == field);
  FUZZ_CHECK(changed.RecipeTitle() == WithoutTrailingBlanks(field));
  FUZZ_CHECK(SameOutside(record, changed, 0, 61));
}

void CheckSetCategory(const IndexRecord& record, int slot, std::string_view name) {
  IndexRecord changed = record;
  changed.SetCategory(slot, name);
  std::string field = Padded(name, kCategoryWidth);
  FUZZ_CHECK(changed.CategoryName(slot) == field);
  FUZZ_CHECK(changed.CategoryText(slot) == WithoutTrailingBlanks(field));
  size_t at = size_t(61 + 12 * slot);
  FUZZ_CHECK(SameOutside(record, changed, at, at + 12));
}

void CheckRecord(const IndexRecord& record) {
  const unsigned char* b = record.bytes.data();
  FUZZ_CHECK(record.TitleLength() == b[0]);
  FUZZ_CHECK(record.TitleText() == std::string_view(reinterpret_cast<const char*>(b) + 1, 60));
  FUZZ_CHECK(record.RecipeTitle() == record.TitleText().substr(0, std::min<size_t>(b[0], 60)));
  for (int slot = 0; slot < kCategorySlots; ++slot) {
    size_t at = size_t(61 + 12 * slot);
    FUZZ_CHECK(record.CategoryLength(slot) == b[at]);
    FUZZ_CHECK(record.CategoryName(slot) ==
               std::string_view(reinterpret_cast<const char*>(b) + at + 1, 11));
    FUZZ_CHECK(record.CategoryText(slot) ==
               record.CategoryName(slot).substr(0, std::min<size_t>(b[at], 11)));
  }
  int mark = b[121] + 256 * b[122];
  if (mark >= 32768) mark -= 65536;
  FUZZ_CHECK(record.DeletionMark() == mark);
  FUZZ_CHECK(record.IsFlaggedForDeletion() == (mark >= 30000));

  // The written forms: the record's own title and categories, and texts of other lengths
  // taken from the record tail (too long ones are cut to the field).
  CheckSetTitle(record, record.RecipeTitle());
  std::string_view tail(reinterpret_cast<const char*>(b) + 123, kIndexRecordSize - 123);
  CheckSetTitle(record, tail.substr(1, b[123] % 80));
  for (int slot = 0; slot < kCategorySlots; ++slot) {
    CheckSetCategory(record, slot, record.CategoryText(slot));
    CheckSetCategory(record, slot, tail.substr(100 + 20 * size_t(slot), b[124] % 16));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryFileSystem files;
  files.WriteFile("INDEX.MME", std::string(reinterpret_cast<const char*>(data), size));
  IndexFile index(files, ".\\");
  std::uint64_t n = index.RecordCount();
  FUZZ_CHECK(n == size / kIndexRecordSize);

  auto check = [&](std::uint64_t k) {
    IndexRecord record;
    std::memset(record.bytes.data(), 0xA5, kIndexRecordSize);
    index.Read(k, record);
    FUZZ_CHECK(
        std::memcmp(record.bytes.data(), data + (k - 1) * kIndexRecordSize, kIndexRecordSize) == 0);
    CheckRecord(record);
  };
  // The recipes in the order of every pass, then the header record the rebuild copies, then
  // a few records out of order.
  for (std::uint64_t k = 2; k <= n; ++k) check(k);
  if (n >= 1) check(1);
  for (size_t i = 0; n >= 1 && i < 4 && i < size; ++i) check(1 + data[size - 1 - i] % n);
  index.Close();
  return 0;
}
