#include "block_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "host_file_system.h"
#include "temp_folder.h"

// Around the page cache (a real file on this system's disk) or through it in several writes a
// block, on a thread of the pool or (a pool of the caller alone) in the caller's waits: pieces
// of every size, filled in place or copied, and a last block cut short all end up in order.
TEST(BlockWriter, WritesEveryByteInOrderWhateverThePieces) {
  TempFolder folder;
  HostFileSystem files(folder.Path());
  std::mt19937 random(7);
  for (int threads : {1, 2}) {
    WorkerPool pool(threads);
    WriteBlocks blocks;  // kept from one file to the next, and from the smaller blocks to larger
    for (BlockWrites writes : {BlockWrites::kAroundCache, BlockWrites::kThroughCache})
      for (size_t blockBytes : {size_t(4096), size_t(64) << 10, size_t(600) << 10}) {
        std::string expected;
        std::unique_ptr<FileHandle> file = files.Open("OUT.BIN", OpenMode::kWrite);
        {
          BlockWriter writer(*file, pool, blocks, blockBytes, writes);
          for (int piece = 0; piece < 400; ++piece) {
            std::string bytes(1 + random() % 9000, char('a' + piece % 26));
            if (piece % 3 == 0) {
              std::span<char> room = writer.Room();
              size_t n = std::min(room.size(), bytes.size());
              bytes.copy(room.data(), n);
              writer.Commit(n);
              bytes.resize(n);
            } else {
              writer.Append(bytes.data(), bytes.size());
            }
            expected += bytes;
            ASSERT_EQ(writer.End(), expected.size());
          }
          writer.Flush();
        }
        file->Close();
        EXPECT_EQ(folder.Read("OUT.BIN"), expected) << blockBytes << " " << threads;
      }
  }
}
