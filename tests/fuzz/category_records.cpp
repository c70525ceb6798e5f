// CATFILE.MME of any length and any bytes, read as the category table is: records from 1 on
// until a NameLength of 0, where reading past the end of the file yields zero bytes.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "fuzz_target.h"
#include "memory_file_system.h"
#include "recipe_files.h"
#include "record_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryFileSystem files;
  files.WriteFile("CATFILE.MME", std::string(reinterpret_cast<const char*>(data), size));
  RecordFile table(files.Open(".\\CATFILE.MME", OpenMode::kRead), kCategoryRecordSize);
  FUZZ_CHECK(table.RecordCount() == size / kCategoryRecordSize);

  std::uint64_t k = 1;
  for (;; ++k) {
    // The table ends at the latest with the first record wholly past the end of the file,
    // which reads as zeros.
    FUZZ_CHECK((k - 1) * kCategoryRecordSize < size + kCategoryRecordSize);
    CategoryRecord record;
    std::memset(record.bytes.data(), 0xA5, kCategoryRecordSize);
    size_t got = table.Read(k, record.bytes.data());
    size_t offset = size_t(k - 1) * kCategoryRecordSize;
    FUZZ_CHECK(got == (offset < size ? std::min(kCategoryRecordSize, size - offset) : 0));
    for (size_t i = 0; i < kCategoryRecordSize; ++i)
      FUZZ_CHECK(record.bytes[i] == (i < got ? data[offset + i] : 0));
    FUZZ_CHECK(record.NameLength() == record.bytes[0]);
    FUZZ_CHECK(record.NameText() ==
               std::string_view(reinterpret_cast<const char*>(record.bytes.data()) + 1, 11));
    FUZZ_CHECK(record.Name() ==
               record.NameText().substr(0, std::min<size_t>(record.NameLength(), 11)));
    if (record.NameLength() == 0) break;
  }
  table.Close();
  return 0;
}
