#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "crash_runs.h"
#include "crash_states.h"
#include "state_check.h"

namespace crash {

// What a user finds after a power cut during a recorded run, and the run started again on it
// as a user would: the folder check, the user's rename where the path screen tells of a swap
// cut short between its renames, then a run with the same settings.
//
// After the power cut every database holds as INDEX.MME its old index or its new one, byte for
// byte, the old one as INDEX.BAK beside a new one; or its old index as INDEX.BAK beside the
// complete new one as INDEX.NEW, and no INDEX.MME, which the path screen tells. Every kept file
// is as it was before the run (missing if it was), or a version the run put in place whole. A
// run that had ended has all of that on the disk as it left it. After the second run every
// database is what the uninterrupted run made of it, the kept files are as it left them, and
// every report is whole.
class RecoveryCheck : public StateCheck {
 public:
  RecoveryCheck(const CrashRun& run, const RecordedRun& recorded);

  std::string Check(const CrashState& state, bool& betweenRenames) const override;

 private:
  std::string CheckDatabases(const std::map<std::string, std::string>& files, bool ended,
                             std::set<std::string>& betweenRenames) const;
  std::string CheckKept(const std::map<std::string, std::string>& files, bool ended) const;
  std::string RunAgain(const CrashState& state, const std::set<std::string>& betweenRenames) const;
  std::string CheckAfterRunningAgain(const std::map<std::string, std::string>& files) const;
  const std::string* Before(const std::string& name) const;
  const std::string* After(const std::string& name) const;

  const CrashRun& run_;
  const RecordedRun& recorded_;
  // For each kept file, its versions that may stand after a power cut; nullopt for missing.
  std::map<std::string, std::set<std::optional<std::string>>> versions_;
};

// Whether a report the zapper writes is whole: its heading, entries of four lines, and the
// trailer that counts them.
bool ZapReportIsWhole(const std::string& text);

}  // namespace crash
