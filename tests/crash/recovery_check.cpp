/*
 * Judges one disk state that a power cut may leave, and returns an empty string when it passes or
 * the first failure as text. The files are first compared with the trees recorded before and after
 * the uninterrupted run, without running anything. If they pass, the state is laid out on a memory
 * disk, the program runs there again, and the resulting tree is compared with the same recording.
 * Databases caught between two renames are collected by the first stage and handed to the rerun,
 * which finishes their swap by hand.
 */
#include "recovery_check.h"

#include "memory_file_system.h"
#include "state_files.h"
#include "temp_folder.h"

namespace crash {

namespace {

constexpr const char* kSettingsDamaged =
    "Sorry, there has been a problem with your configuration file";
constexpr const char* kReplaceListDamaged = "The VSSL.REP file is corrupted.";

}  // namespace

// Fifteen lines are fixed and each recipe adds four: a report of 23 lines must count (23 - 15) / 4
// = 2 recipes in its last line.
bool ZapReportIsWhole(const std::string& text) {
  std::vector<std::string> lines = SplitCrLf(text);
  const std::string trailer = " recipes had their categories zapped.";
  // The minimum comes first: it keeps the unsigned subtraction from wrapping around and ensures
  // that there is a line before the last.
  if (lines.size() < 15 || (lines.size() - 15) % 4 != 0 || !lines[lines.size() - 2].empty())
    return false;
  if (lines[0].rfind("Enable search/replace feature ?", 0) != 0) return false;
  const std::string& last = lines.back();
  // The last line must be longer than the trailer to hold a count; a shorter one would also make
  // the start position given to compare wrap around.
  if (last.size() <= trailer.size() ||
      last.compare(last.size() - trailer.size(), trailer.size(), trailer) != 0)
    return false;
  std::string digits;
  for (char c : last.substr(0, last.size() - trailer.size()))
    if (c != ',') digits += c;
  // The digit test must come before stoul, which stops at the first other character and would read
  // 12x as 12.
  return digits.find_first_not_of("0123456789") == std::string::npos &&
         std::stoul(digits) == (lines.size() - 15) / 4;
}

RecoveryCheck::RecoveryCheck(const CrashRun& run, const RecordedRun& recorded)
    : run_(run), recorded_(recorded) {
  // The allowed versions are worked out once, for CheckKept to look up in every state. The
  // recorded run must leave each kept file in place, since its bytes afterwards are dereferenced
  // here.
  for (const KeptFile& kept : run.kept) {
    std::set<std::optional<std::string>>& versions = versions_[kept.name];
    const std::string* before = Before(kept.name);
    // A missing file (nullopt) is distinct from an empty one, so a file that stood before the run
    // may not vanish in the cut.
    versions.insert(before ? std::optional<std::string>(*before) : std::nullopt);
    for (const std::string& version : kept.versions(before, *After(kept.name)))
      versions.insert(version);
  }
}

const std::string* RecoveryCheck::Before(const std::string& name) const {
  return In(recorded_.before.files, name);
}

const std::string* RecoveryCheck::After(const std::string& name) const {
  return In(recorded_.after.files, name);
}

std::string RecoveryCheck::Check(const CrashState& state, bool& between) const {
  Files files = FilesOf(state);
  // With all recorded operations done, the cut came after the run's end, and the old state is no
  // longer good enough even if it is whole.
  bool ended = state.done == recorded_.recording.operations.size();
  std::set<std::string> betweenRenames;
  std::string failure = CheckDatabases(files, ended, betweenRenames);
  // Set before the later stages, so the caller learns of a swap cut short even when one of them
  // fails.
  between = !betweenRenames.empty();
  if (failure.empty()) failure = CheckKept(files, ended);
  if (failure.empty()) failure = RunAgain(state, betweenRenames);
  return failure;
}

std::string RecoveryCheck::CheckDatabases(const Files& files, bool ended,
                                          std::set<std::string>& betweenRenames) const {
  for (const std::string& db : run_.databases) {
    const std::string* index = In(files, db + "/INDEX.MME");
    const std::string* backup = In(files, db + "/INDEX.BAK");
    const std::string* fresh = In(files, db + "/INDEX.NEW");
    const std::string* old = Before(db + "/INDEX.MME");
    const std::string* made = After(db + "/INDEX.MME");
    const std::string* oldBackup = Before(db + "/INDEX.BAK");
    std::string told = " (INDEX.MME " + Told(index, old, made) + "; INDEX.BAK " +
                       Told(backup, old, made) + "; INDEX.NEW " + Told(fresh, old, made) + ")";
    // The new index is asked for first: if a run reproduces the old bytes, both tests match, and
    // an ended run must not be told that its new index is absent.
    if (index && Same(index, made)) {
      if (!Same(backup, old)) return db + ": the new index without the old one as INDEX.BAK" + told;
    } else if (index && Same(index, old)) {
      // While the old index is in place, INDEX.BAK may be missing, still be the backup from before
      // the run, or already hold the old index too. INDEX.NEW is not judged here, since it may be
      // half written.
      if (backup && !Same(backup, old) && !Same(backup, oldBackup))
        return db + ": beside the old index an INDEX.BAK that is no index of it" + told;
      if (ended) return db + ": the run had ended, but its new index was not on the disk" + told;
    } else if (index) {
      return db + ": INDEX.MME is neither its old index nor its new one" + told;
    } else if (Same(backup, old) && Same(fresh, made)) {
      if (ended) return db + ": the run had ended, but not its swap" + told;
      // The one accepted state without INDEX.MME: both indexes are whole under other names, so
      // RunAgain can complete the swap with a single rename.
      betweenRenames.insert(db);
    } else {
      return db + ": no INDEX.MME, and not the old index as INDEX.BAK beside the new one" + told;
    }
  }
  return "";
}

std::string RecoveryCheck::CheckKept(const Files& files, bool ended) const {
  for (const KeptFile& kept : run_.kept) {
    const std::string& name = kept.name;
    const std::string* now = In(files, name);
    std::optional<std::string> version = now ? std::optional<std::string>(*now) : std::nullopt;
    std::string told = " (" + Told(now, Before(name), After(name)) + ")";
    if (!versions_.at(name).count(version))
      return name + " is neither as it was nor a whole version of the run" + told;
    if (ended && !Same(now, After(name)))
      return name + ": the run had ended, but the file was not on the disk as it left it" + told;
  }
  return "";
}

std::string RecoveryCheck::RunAgain(const CrashState& state,
                                    const std::set<std::string>& betweenRenames) const {
  MemoryFileSystem disk(kCurrentFolder);
  LayOut(recorded_.recording, state, disk);
  RunOutcome again = RunOn(run_, disk, run_.againKeys);
  if (!betweenRenames.empty()) {
    if (!again.showed(kSwapCutShort))
      return "the path screen did not tell of the swap cut short:\n" + again.screen;
    // A processing run that gets through leaves one key unread (see the status test below). Here
    // all keys must be used up, which shows that the run did not get past the path screen.
    if (again.pendingKeys != 0)
      return "the run went on past the path screen with a swap cut short:\n" + again.screen;
    // The user keeps the new index, as the manual says.
    for (const std::string& db : betweenRenames)
      disk.Rename(db + "\\INDEX.NEW", db + "\\INDEX.MME");
    // This outcome replaces the first one, so the tests below judge the run made after the rename.
    again = RunOn(run_, disk, run_.againKeys);
  }
  if (again.showed(kSettingsDamaged)) return "the settings file was found damaged";
  if (again.showed(kReplaceListDamaged)) return "VSSL.REP was found damaged";
  if (again.status != 0 || again.pendingKeys != (run_.processes ? 1u : 0u))
    return "the run after the power cut ended with status " + std::to_string(again.status) + ", " +
           std::to_string(again.pendingKeys) + " keys left:\n" + again.screen;
  return CheckAfterRunningAgain(TreeOf(disk).files);
}

std::string RecoveryCheck::CheckAfterRunningAgain(const Files& files) const {
  for (const std::string& db : run_.databases) {
    const std::string* old = Before(db + "/INDEX.MME");
    const std::string* made = After(db + "/INDEX.MME");
    const std::string* index = In(files, db + "/INDEX.MME");
    const std::string* backup = In(files, db + "/INDEX.BAK");
    if (!Same(index, made))
      return db + ": after the second run INDEX.MME is not what one run makes (" +
             Told(index, old, made) + ")";
    // Both backups are right. If the cut came before the swap, the second run backs up the old
    // index; if it came after, the second run starts from the new index and backs that up.
    if (!Same(backup, old) && !Same(backup, made))
      return db + ": after the second run INDEX.BAK is " + Told(backup, old, made);
    if (In(files, db + "/INDEX.NEW")) return db + ": INDEX.NEW left after the second run";
  }
  // A run that ends in its dialogue saves whatever was typed there.
  for (const KeptFile& kept : run_.kept) {
    const std::string* now = In(files, kept.name);
    if (run_.processes && !Same(now, After(kept.name)))
      return kept.name + " after the second run: " + Told(now, Before(kept.name), After(kept.name));
  }
  for (const std::string& name : run_.reports) {
    const std::string* now = In(files, name);
    // A report may be missing, but one that is there must be whole.
    if (!now) continue;
    // The zap report is judged by its form and its own count, not by its bytes: a second run that
    // starts from the new index may zap another number of recipes.
    bool whole = name == run_.zapReport ? ZapReportIsWhole(*now) : Same(now, After(name));
    if (!whole)
      return name + " is not whole after the second run (" + Told(now, nullptr, After(name)) + ")";
  }
  return "";
}

}  // namespace crash
