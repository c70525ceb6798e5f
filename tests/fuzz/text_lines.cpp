// Text files as every reader of lines takes them (the settings file, the sorted work file of
// the titles list, the duplicate search and the index rewrite), through buffers of any size,
// with or without copying the lines: the first input byte picks, the rest is the file.
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_target.h"
#include "memory_file_system.h"
#include "scripted_run.h"
#include "text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  size_t bufferBytes = 1 + data[0] % 32;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  MemoryFileSystem files;
  files.WriteFile("TMP001.SRT", text);
  TextReader reader(files.Open("TMP001.SRT", OpenMode::kRead), bufferBytes);

  std::vector<std::string> expected = TextLines(text);
  std::string line;
  for (size_t i = 0; i < expected.size(); ++i) {
    // Asking whether the end is reached must not change what is read next.
    if (data[0] & 0x80) FUZZ_CHECK(!reader.AtEnd());
    if (data[0] & 0x40) {
      std::string_view view;
      FUZZ_CHECK(reader.Next(view));
      FUZZ_CHECK(view == expected[i]);
    } else {
      FUZZ_CHECK(reader.ReadLine(line));
      FUZZ_CHECK(line == expected[i]);
    }
  }
  FUZZ_CHECK(reader.AtEnd());
  FUZZ_CHECK(!reader.ReadLine(line));
  bool pastEnd = false;
  try {
    reader.ReadLineOrFail();
  } catch (const TrappedError& error) {
    pastEnd = error.code == 62;
  }
  FUZZ_CHECK(pastEnd);
  reader.Close();
  return 0;
}
