#include "block_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "host_file_system.h"
#include "temp_folder.h"

// Around the page cache (a real file on this system's disk) or through it, runs of records,
// jumps back and forth and a last block cut short all end up where they were written.
TEST(BlockWriter, WritesEveryByteWhereItWasPutWhateverTheRuns) {
  TempFolder folder;
  HostFileSystem files(folder.Path());
  std::mt19937 random(7);
  for (size_t blockBytes : {size_t(4096), size_t(64) << 10}) {
    std::string expected;
    std::unique_ptr<FileHandle> file = files.Open("OUT.BIN", OpenMode::kWrite);
    {
      BlockWriter writer(*file, blockBytes);
      std::uint64_t offset = 0;
      for (int piece = 0; piece < 400; ++piece) {
        // Mostly one run on from the last write, now and then a jump elsewhere.
        if (piece % 37 == 36) offset = random() % (expected.size() + 1);
        std::string bytes(1 + random() % 3000, char('a' + piece % 26));
        writer.Write(offset, bytes.data(), bytes.size());
        if (expected.size() < offset + bytes.size()) expected.resize(offset + bytes.size(), '\0');
        expected.replace(offset, bytes.size(), bytes);
        offset += bytes.size();
      }
      writer.Flush();
    }
    file->Close();
    EXPECT_EQ(folder.Read("OUT.BIN"), expected) << blockBytes;
  }
}
