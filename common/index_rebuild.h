#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "block_writer.h"
#include "file_system.h"
#include "recipe_files.h"

struct Program;

// Which program rebuilds: the names handed to the file system differ in letter case only.
enum class RebuildFlavour { kVssl, kTndr };

// INDEX.NEW of one folder, as StartNewIndex makes it: created new and empty (a leftover one is
// discarded), record 1 of the old index copied in. The caller appends records 2 to N, then
// Finish() makes it durable and closes it. The records are written in large blocks on the pool,
// through the page cache, from which the next run over the folder reads them.
class NewIndex {
 public:
  // blocks: the blocks to write in, kept from one index to the next.
  NewIndex(Program& program, const std::string& folderPath, IndexFile& oldIndex, WorkerPool& pool,
           WriteBlocks& blocks);
  ~NewIndex();
  NewIndex(const NewIndex&) = delete;
  NewIndex& operator=(const NewIndex&) = delete;

  // The next record.
  void Append(const IndexRecord& record);
  // Makes record k into `record` (which holds anything before); called on several threads at
  // once, for any k of the range in any order, and now and then twice for one k.
  using MakeRecord = std::function<void(std::uint64_t k, IndexRecord& record)>;
  // The records after those appended so far, up to record last: the pool's workers make them
  // into the block being gathered while the block before it is written out. After each block,
  // made(k) tells the caller's thread that records up to k are made.
  void AppendMade(std::uint64_t last, const MakeRecord& make,
                  const std::function<void(std::uint64_t k)>& made);
  // Flushed to disk and closed, once it holds as many records as the old index: anything else
  // throws (63), and it must not take the old one's place.
  void Finish();

 private:
  std::uint64_t Appended() const;

  WorkerPool& pool_;
  std::uint64_t count_;  // the old index's records
  std::unique_ptr<FileHandle> file_;
  std::unique_ptr<BlockWriter> writer_;  // writes into file_
  WorkerPool::Job dropBackup_;           // the backup's cache let go meanwhile
};

// The folder's INDEX.NEW made new with the old index's mode, owner and group, before anything
// is written to it; a write-protected INDEX.MME is refused (70). The one place INDEX.NEW is
// created.
std::unique_ptr<FileHandle> OpenNewIndexFile(Program& program, const std::string& folderPath,
                                             IndexFile& oldIndex);

// StartNewIndex: the folder's INDEX.NEW with record 1 copied.
std::unique_ptr<NewIndex> StartNewIndex(Program& program, const std::string& folderPath,
                                        IndexFile& oldIndex, WorkerPool& pool, WriteBlocks& blocks);

// The swap, after the caller has finished INDEX.NEW (NewIndex::Finish makes it durable) and
// closed every file: the old backup goes, INDEX.MME becomes INDEX.BAK and INDEX.NEW becomes
// INDEX.MME, with interrupts held, the folder flushed before, between and after the renames.
// INDEX.NEW must be a plain file other than INDEX.MME. If the old index cannot be renamed nothing
// more is renamed; if the new one cannot take its place the backup is renamed back to INDEX.MME.
// Every failure throws, for the error report, and leaves the folder with its old index or its new
// one as INDEX.MME.
void ReplaceIndex(Program& program, const std::string& folderPath, RebuildFlavour flavour);

// A swap on a file system without a rename that never replaces links the new name, then drops
// the old one; cut short in between, INDEX.MME and INDEX.NEW (or INDEX.BAK) are one file. The
// second name is removed, before anything of the folder is read: a rebuild would otherwise
// make INDEX.NEW anew and with it the index.
void SettleInterruptedSwap(Program& program, const std::string& folderPath);

// The swap of a restore, after the caller has made INDEX.NEW a complete copy of INDEX.BAK, on
// the disk, and closed every file: with interrupts held, INDEX.MME becomes INDEX.BAK in one
// rename that replaces the backup (whose bytes are INDEX.NEW's now), then INDEX.NEW becomes
// INDEX.MME. The three names must be three files. If the copy cannot take the index's place,
// the index and the backup are renamed back. Every failure throws, for the caller, and leaves
// the folder with either index as INDEX.MME beside the other as INDEX.BAK, or else as a swap
// cut short between its renames, the old index as INDEX.BAK beside the new one as INDEX.NEW.
void SwapInBackup(Program& program, const std::string& folderPath);
