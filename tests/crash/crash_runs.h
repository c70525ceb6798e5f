#pragma once

#include <functional>
#include <string>
#include <vector>

#include "memory_file_system.h"
#include "profile.h"
#include "recording_file_system.h"

// The whole runs whose power cuts the crash test plays, on a disk held in memory whose current
// folder is kCurrentFolder.
namespace crash {

inline const std::string kCurrentFolder = "/WORK";

// A file that a power cut must leave as it was (missing, if it was) or as one of the versions
// the run means it to have, whole.
struct KeptFile {
  std::string name;
  // The versions, from what stood there before the run (nullptr: nothing) and after it.
  std::function<std::vector<std::string>(const std::string* before, const std::string& after)>
      versions = {};
};

struct CrashRun {
  std::string name = {};
  ProgramProfile profile;
  std::function<void(MemoryFileSystem&)> prepare = {};  // the files before the run
  // A --restore, without screens or keys, of what an uninterrupted run made in prepare.
  bool restore = false;
  std::vector<std::string> keys = {};       // from the title screen on
  std::vector<std::string> againKeys = {};  // of the run after a power cut, with the settings saved
  std::vector<std::string> pickerAnswer = {};  // when the category picker asks
  // The keys go on to the processing (else they end the dialogue, or there are none).
  bool processes = true;
  std::vector<std::string> databases = {};  // folders the run rewrites, relative to the current one
  std::vector<KeptFile> kept = {};          // the settings file, the replace list
  std::vector<std::string> reports = {};    // files that a later run makes whole again
  // The report whose entries are the changes a run made: after a power cut, the second run
  // reports what was left to change; whole, it counts its entries.
  std::string zapReport = {};
};

// vssl's zap with its list and a learned replacement, tndr's sort with its titles list, gmlw
// with both its lists, the first settings save of each, and a restore of vssl's zap and of
// tndr's sort.
const std::vector<CrashRun>& CrashRuns();

// A run recorded on its disk, and what the disk held before and after it.
struct RecordedRun {
  int status = -1;
  size_t pendingKeys = 0;
  std::string screen;  // the last one
  DiskRecording recording;
  DiskTree before, after;
};

// renameByLink: renames that never replace made as a link and an unlink.
RecordedRun Record(const CrashRun& run, bool renameByLink = false);

// The program run on a disk with these keys, the picker answered whenever it opens; a restore
// takes no keys, and what it writes to its output and error streams stands for its screens.
struct RunOutcome {
  int status = -1;
  size_t pendingKeys = 0;
  std::function<bool(const std::string&)> showed;  // whether some screen showed a text
  std::string screen;                              // the last one
};
RunOutcome RunOn(const CrashRun& run, FileSystem& files, const std::vector<std::string>& keys);

// A host path of the disk for a name relative to the current folder.
std::string HostPathOf(const std::string& name);

}  // namespace crash
