// Record files (the indexes, the category tables) through any mix of reads and writes, with
// record and buffer sizes taken from the input, against a plain copy of the file's bytes.
#include "record_file.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_target.h"
#include "memory_file_system.h"

namespace {

// The input, byte by byte; zeros once it is used up.
struct Input {
  const std::uint8_t* data;
  size_t size;
  size_t at = 0;
  bool More() const { return at < size; }
  unsigned Byte() { return at < size ? data[at++] : 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in{data, size};
  size_t recordSize = 1 + in.Byte() % 40;
  size_t bufferBytes = 1 + in.Byte() % 200;
  size_t startLength = in.Byte() * 3 % 500;
  std::string model;
  for (size_t i = 0; i < startLength; ++i) model += char(i * 7 + 1);
  MemoryFileSystem files;
  files.WriteFile("INDEX.NEW", model);
  RecordFile file(files.Open("INDEX.NEW", OpenMode::kReadWrite), recordSize, bufferBytes);

  std::vector<unsigned char> record(recordSize);
  std::uint64_t lastRead = 0;
  while (in.More()) {
    unsigned op = in.Byte();
    std::uint64_t k = 1 + in.Byte() % 24;
    size_t offset = size_t(k - 1) * recordSize;
    switch (op % 4) {
      case 0:
      case 1: {  // read; mostly the next record, as the passes do
        if ((op & 4) && lastRead < 60) k = lastRead + 1;
        lastRead = k;
        offset = size_t(k - 1) * recordSize;
        std::fill(record.begin(), record.end(), 0xA5);
        size_t got = file.Read(k, record.data());
        size_t there = offset < model.size() ? std::min(recordSize, model.size() - offset) : 0;
        FUZZ_CHECK(got == there);
        for (size_t i = 0; i < recordSize; ++i)
          FUZZ_CHECK(record[i] == (i < there ? static_cast<unsigned char>(model[offset + i]) : 0));
        break;
      }
      case 2: {  // write
        for (size_t i = 0; i < recordSize; ++i) record[i] = static_cast<unsigned char>(in.Byte());
        file.Write(k, record.data());
        if (model.size() < offset + recordSize) model.resize(offset + recordSize, '\0');
        std::memcpy(model.data() + offset, record.data(), recordSize);
        break;
      }
      default:
        FUZZ_CHECK(file.RecordCount() == model.size() / recordSize);
        if (op & 8) file.Flush();
        break;
    }
  }
  file.Close();
  FUZZ_CHECK(files.ReadFile("INDEX.NEW") == model);
  return 0;
}
