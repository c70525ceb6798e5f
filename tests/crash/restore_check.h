#pragma once

#include <map>
#include <string>

#include "crash_runs.h"
#include "state_check.h"
#include "state_files.h"

namespace crash {

// What a user finds after a power cut during a restore, and the restore started again on it.
//
// Before the restore each database holds the index of the run it takes back as INDEX.MME (the
// "run's" index) and the one from before that run as INDEX.BAK (the "earlier" one). After the
// power cut each database stands in one of three ways, byte for byte:
// - as before: the run's index as INDEX.MME, the earlier one as INDEX.BAK;
// - restored: the earlier index as INDEX.MME, the run's one as INDEX.BAK;
// - a swap cut short between its renames: no INDEX.MME, the run's index as INDEX.BAK and the
//   earlier one whole as INDEX.NEW, as the path screen tells it.
// Beside an INDEX.MME, an INDEX.NEW may stand with anything in it: the next restore or rewrite
// makes it new. Nothing else on the disk differs from before the restore. A restore that had
// ended has restored every database and left no INDEX.NEW.
//
// Then the user starts the restore again. It swaps the two indexes of every database that holds
// an INDEX.MME (a second restore undoes the first), and names every one cut short on its error
// stream with the path screen's words, leaving it as it is; its status is 1 when it met one, else
// 0. There the user renames INDEX.NEW to INDEX.MME, keeping the restored index, as the manual
// says. Then each database holds as INDEX.MME the index that was not its INDEX.MME after the
// power cut (the earlier one where the swap was cut short) and the other as INDEX.BAK, no
// INDEX.NEW, and everything else on the disk is as it was before the first restore.
//
// Failure messages tell the run's index as "the old ones", the earlier one as "the new ones".
class RestoreCheck : public StateCheck {
 public:
  RestoreCheck(const CrashRun& run, const RecordedRun& recorded);

  std::string Check(const CrashState& state, bool& betweenRenames) const override;

 private:
  enum class Stands { kAsBefore, kRestored, kCutShort };
  using Standing = std::map<std::string, Stands>;  // by database

  std::string CheckDatabases(const Files& files, bool ended, Standing& standing) const;
  // The files other than the databases' indexes are as before the restore.
  std::string CheckUntouched(const Files& files) const;
  std::string RunAgain(const CrashState& state, const Standing& standing) const;
  std::string CheckAfterRunningAgain(const Files& files, const Standing& standing) const;
  const std::string* RunsIndex(const std::string& db) const;
  const std::string* EarlierIndex(const std::string& db) const;

  const CrashRun& run_;
  const RecordedRun& recorded_;
};

}  // namespace crash
