#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "recording_file_system.h"

// What a disk may hold after a power cut during a recorded run: for every number of the run's
// operations made, the states the models below allow.
//
// Data, in every model: a file's data is durable up to its last flush. Of what was written
// since, the disk may have kept any part in whole blocks of 4 KiB: each block written since holds
// its flushed bytes (zeros beyond the flushed length), or what one of the writes since left in
// it; and the file's length is its flushed one or the one it has now (file systems log the
// length apart from the data, so a longer file may show zeros where its blocks were lost).
//
// Names (creates, renames, links, unlinks):
// - ordered metadata (ext4 with data=ordered): the name changes persist in their order up to
//   any point after the last folder flush, which made every earlier one durable;
// - weak POSIX: a folder flush makes the name changes in that folder durable; those not yet
//   durable may persist in any subset that keeps each single file's history of names in order
//   (a file's rename never without its creation), but changes of different files in any
//   order, so a later rename may persist without an earlier one of another file;
// - Windows (what the Windows adapter does): folders cannot be flushed (FlushFolder does
//   nothing); a rename that is written through (Rename and Replace) is on the disk when it
//   returns, and a file's flush makes its data and the file system's log durable; the log keeps
//   its order, so the name changes persist in their order up to any point after the last of
//   these.
enum class CrashModel { kOrderedMetadata, kWeakPosix, kWindows };
std::string NameOf(CrashModel model);

// A file's bytes, with a fingerprint to tell states apart cheaply.
struct DiskBytes {
  explicit DiskBytes(std::string text);
  std::string data;
  std::uint64_t hash;
};
using SharedBytes = std::shared_ptr<const DiskBytes>;

// One state a power cut may leave.
struct CrashState {
  size_t done = 0;       // operations of the run made before the power failed
  bool sampled = false;  // one of a sample: there were too many states after done to build all
  std::map<std::string, SharedBytes> files;
  // What the disk lost of what had been done, in words, for the counts: "a name change lost",
  // "name changes out of their order", "unflushed data lost", "blocks lost, the length kept",
  // "some blocks lost", "an earlier version of a block".
  std::vector<std::string> losses;
  // The name changes not yet durable, and whether each persisted (operation numbers).
  std::vector<std::pair<size_t, bool>> names;
  // The files whose unflushed data the disk did not keep whole, with what it kept.
  std::vector<std::pair<std::string, std::string>> data;

  // A fingerprint of the files: equal states have equal ones.
  std::uint64_t Fingerprint() const;
  // For a failure message.
  std::string Describe(const DiskRecording& recording) const;
};

// How many states to build after each operation: all of them where they are few, else a sample
// drawn with a fixed seed.
struct CrashSampling {
  size_t nameChoices = 1024;  // ways to keep the name changes not yet durable
  size_t dataChoices = 64;    // ways to keep the unflushed data, for each of those
  std::uint64_t seed = 1;
};

// Calls visit for every state (equal ones may come more than once), from firstDone operations
// made to all of them, until visit returns false. The model's file and folder flushes are those
// of the recording.
void ForEachCrashState(const DiskRecording& recording, CrashModel model,
                       const CrashSampling& sampling,
                       const std::function<bool(const CrashState&)>& visit, size_t firstDone = 0);
