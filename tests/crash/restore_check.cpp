/*
 * Sorts each database of a crash state by which index stands under which name, then runs the
 * restore again and derives the expected result from that sorting. The Standing map carries it
 * from CheckDatabases through RunAgain to CheckAfterRunningAgain. A failure ends the check at
 * once, so the rerun starts only when every database has an entry. The files that are not indexes
 * are compared with the tree from before the first restore twice, once in the crash state and once
 * after the rerun.
 */
#include "restore_check.h"

#include <cctype>

#include "memory_file_system.h"

namespace crash {

namespace {

// The leading slash lets these be appended to a database's name, as in soups/INDEX.BAK.
// CheckUntouched exempts these paths because a swap moves them.
const char* const kIndexNames[] = {"/INDEX.MME", "/INDEX.BAK", "/INDEX.NEW"};

// The database as the settings name it, and the restore's line on a swap cut short there.
std::string CutShortLine(const std::string& db) {
  std::string shown;
  for (char c : db) shown += char(std::toupper(static_cast<unsigned char>(c)));
  return shown + "\\ not restored: " + kSwapCutShort;
}

}  // namespace

RestoreCheck::RestoreCheck(const CrashRun& run, const RecordedRun& recorded)
    : run_(run), recorded_(recorded) {}

// Both expected indexes come from the tree before the restore, as a swap exchanges the two and
// makes no new bytes. The recorded tree after the restore is not consulted.
const std::string* RestoreCheck::RunsIndex(const std::string& db) const {
  return In(recorded_.before.files, db + "/INDEX.MME");
}

const std::string* RestoreCheck::EarlierIndex(const std::string& db) const {
  return In(recorded_.before.files, db + "/INDEX.BAK");
}

std::string RestoreCheck::Check(const CrashState& state, bool& betweenRenames) const {
  Files files = FilesOf(state);
  bool ended = state.done == recorded_.recording.operations.size();
  Standing standing;
  std::string failure = CheckDatabases(files, ended, standing);
  betweenRenames = false;
  // After a failure this covers just the databases sorted before the one that failed.
  for (const auto& [db, stands] : standing) betweenRenames |= stands == Stands::kCutShort;
  if (failure.empty()) failure = CheckUntouched(files);
  if (failure.empty()) failure = RunAgain(state, standing);
  return failure;
}

std::string RestoreCheck::CheckDatabases(const Files& files, bool ended, Standing& standing) const {
  for (const std::string& db : run_.databases) {
    const std::string* index = In(files, db + "/INDEX.MME");
    const std::string* backup = In(files, db + "/INDEX.BAK");
    const std::string* fresh = In(files, db + "/INDEX.NEW");
    const std::string* run = RunsIndex(db);
    const std::string* earlier = EarlierIndex(db);
    std::string told = " (INDEX.MME " + Told(index, run, earlier) + "; INDEX.BAK " +
                       Told(backup, run, earlier) + "; INDEX.NEW " + Told(fresh, run, earlier) +
                       ")";
    // The first match decides, so the states can be told apart only if the run's index and the
    // earlier one differ in their bytes.
    if (index && Same(index, run) && Same(backup, earlier)) {
      if (ended) return db + ": the restore had ended, but the folder was not restored" + told;
      standing[db] = Stands::kAsBefore;
    } else if (index && Same(index, earlier) && Same(backup, run)) {
      // An INDEX.NEW beside the restored index is accepted until the restore has ended, whatever
      // it holds.
      if (ended && fresh) return db + ": the restore had ended, but left INDEX.NEW" + told;
      standing[db] = Stands::kRestored;
    } else if (!index && Same(backup, run) && Same(fresh, earlier)) {
      if (ended) return db + ": the restore had ended, but not its swap" + told;
      standing[db] = Stands::kCutShort;
    } else {
      return db + ": neither index as INDEX.MME with the other as INDEX.BAK, nor a swap cut " +
             "short between its renames" + told;
    }
  }
  return "";
}

std::string RestoreCheck::CheckUntouched(const Files& files) const {
  auto isIndex = [&](const std::string& path) {
    for (const std::string& db : run_.databases)
      for (const char* name : kIndexNames)
        if (path == HostPathOf(db + name)) return true;
    return false;
  };
  const Files& before = recorded_.before.files;
  // Two passes are needed: the one over the old tree finds files that vanished or changed, the one
  // over the new tree finds files that were added.
  for (const Files* side : {&before, &files})
    for (const auto& [path, bytes] : *side) {
      if (isIndex(path)) continue;
      auto was = before.find(path);
      auto is = files.find(path);
      if (was == before.end() || is == files.end() || was->second != is->second)
        return recorded_.recording.Shown(path) + " changed: the restore changes only indexes (" +
               Told(is == files.end() ? nullptr : &is->second,
                    was == before.end() ? nullptr : &was->second, nullptr) +
               ")";
    }
  return "";
}

std::string RestoreCheck::RunAgain(const CrashState& state, const Standing& standing) const {
  MemoryFileSystem disk(kCurrentFolder);
  LayOut(recorded_.recording, state, disk);
  // The restore gets no keys, so it has to finish without asking anything.
  RunOutcome again = RunOn(run_, disk, {});
  bool cutShort = false;
  for (const auto& [db, stands] : standing) {
    if (stands != Stands::kCutShort) continue;
    cutShort = true;
    if (!again.showed(CutShortLine(db)))
      return db + ": the second restore did not tell of the swap cut short:\n" + again.screen;
    // Renamed only after the restore has run, since that run must meet the swap still cut short.
    // The earlier index thus becomes INDEX.MME, and INDEX.BAK keeps the run's index.
    disk.Rename(db + "\\INDEX.NEW", db + "\\INDEX.MME");
  }
  // One database cut short makes the status 1 for the whole restore, even if the others were
  // swapped.
  if (again.status != (cutShort ? 1 : 0))
    return "the second restore ended with status " + std::to_string(again.status) + ":\n" +
           again.screen;
  return CheckAfterRunningAgain(TreeOf(disk).files, standing);
}

std::string RestoreCheck::CheckAfterRunningAgain(const Files& files,
                                                 const Standing& standing) const {
  for (const auto& [db, stands] : standing) {
    const std::string* run = RunsIndex(db);
    const std::string* earlier = EarlierIndex(db);
    const std::string* index = In(files, db + "/INDEX.MME");
    const std::string* backup = In(files, db + "/INDEX.BAK");
    // A restored database is swapped back, so the run's index is in use again. One that stood as
    // before is now restored, and one cut short reaches the same result through the rename, so
    // both expect the earlier index as INDEX.MME.
    bool runsInUse = stands == Stands::kRestored;
    if (!Same(index, runsInUse ? run : earlier) || !Same(backup, runsInUse ? earlier : run))
      return db + ": after the second restore INDEX.MME is " + Told(index, run, earlier) +
             " and INDEX.BAK " + Told(backup, run, earlier) + ", where the " +
             (runsInUse ? "old" : "new") + " ones belong in INDEX.MME and the others in INDEX.BAK";
    if (In(files, db + "/INDEX.NEW")) return db + ": INDEX.NEW left after the second restore";
  }
  // Compared with the tree before the first restore, so a change made by either restore is found.
  return CheckUntouched(files);
}

}  // namespace crash
