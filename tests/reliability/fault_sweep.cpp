/*
 * Runs a scripted program once without faults, then again for one injected file failure after
 * another, and holds the tree each run leaves against the tree before it and the clean run's tree.
 * RunScenario makes a single run and returns the two snapshots, the exit status, the unread keys,
 * the last screen and the operation that failed first. Sweep does the judging: it checks the clean
 * run, asks its caller for the faults once the number of operations is known, and tallies the
 * results. The public Sweep functions differ only in the faults they list, and FiguresText prints
 * the tally.
 */
#include "fault_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <sstream>

#include "error_trap.h"
#include "failing_file_system.h"
#include "program_run.h"

namespace {

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// An empty part is a prefix of any text, so a file that was created but never written to passes as
// a partial copy.
bool IsPrefixOf(const std::string& part, const std::string& whole) {
  return part.size() <= whole.size() && whole.compare(0, part.size(), part) == 0;
}

std::string FileName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// The settings file is saved under this name first.
std::string SettingsTemporary(const std::string& settingsFile) {
  // Only the last character is replaced, VSSL.PRM giving VSSL.PR$, so the name must not be empty.
  return settingsFile.substr(0, settingsFile.size() - 1) + "$";
}

// Files that no run may leave: the sort's run files and temporary, the settings temporary.
bool IsScratch(const std::string& path, const std::string& settingsFile) {
  std::string name = FileName(path);
  // At least one digit must follow the R: TMP001.R12 is a run file, while TMP001.SRT and
  // TMP001.TXT are not and fall under the milder work file rule in Sweep.
  bool runFile = name.size() > 8 && name.compare(0, 8, "TMP001.R") == 0 &&
                 name.find_first_not_of("0123456789", 8) == std::string::npos;
  bool temporary = name.size() >= 4 && name.compare(name.size() - 4, 4, ".$$$") == 0;
  return runFile || temporary || name == SettingsTemporary(settingsFile);
}

// How a file of a run differs from the clean run's: "" when it does not.
std::string Difference(const std::string* before, const std::string* clean,
                       const std::string* after) {
  // The order of the tests decides the word. Equality with the clean run comes first, so a file
  // that neither run changes counts as no difference. "old" comes before the test for a missing
  // clean file, so a stale work file that the clean run deletes is "old" here, not "left". "empty"
  // must precede "cut short", because an empty file is also a prefix.
  if (after && clean && *after == *clean) return "";
  if (!after && !clean) return "";
  if (!after) return before ? "gone" : "not made";
  if (before && *after == *before) return "old";
  if (!clean) return after->empty() ? "left empty" : "left";
  if (after->empty()) return "empty";
  if (IsPrefixOf(*after, *clean)) return "cut short";
  return "other";
}

// Returns the digits after the section mark, or "?" when the screen shows no error report. Digits
// that run to the end of the screen are no special case, since substr cuts an oversized length.
std::string ScreenSection(const std::string& screen) {
  const std::string mark = ",in section:  ";
  size_t at = screen.find(mark);
  if (screen.find("An error has occured:") == std::string::npos || at == std::string::npos)
    return "?";
  at += mark.size();
  return screen.substr(at, screen.find_first_not_of("0123456789", at) - at);
}

}  // namespace

FaultRunResult RunScenario(const FaultScenario& scenario, const Fault& fault) {
  FaultRunResult result;
  ProgramRun run(scenario.profile);
  scenario.prepare(run.folder);
  result.before = SnapshotTree(run.folder.Path());
  FailingFileSystem failing(run.files);
  failing.KeepLog(true);
  // Operations are numbered from 1, and firstFailed stays 0 as long as no failure has been noted.
  std::atomic<std::uint64_t> seen{0}, firstFailed{0};
  if (fault.staysFull) {
    failing.SetRule([&](const std::string& operation, const std::string&) {
      // Every operation is counted, but only writes, appends and flushes fail once the disk is
      // full; a delete or a rename still goes through. With fault.at 5, a rename as operation 5
      // and a file-write as operation 6, the first failure is 6.
      std::uint64_t k = ++seen;
      if (k < fault.at ||
          (operation != "file-write" && operation != "file-append" && operation != "file-sync"))
        return 0;
      std::uint64_t none = 0;
      // The exchange succeeds only while firstFailed is still 0, so later failures do not
      // overwrite the first.
      firstFailed.compare_exchange_strong(none, k);
      return fault.code;
    });
  } else if (fault.systemError) {
    failing.SetRule([&](const std::string&, const std::string&) {
      // The rule returns 0, so the wrapper fails nothing itself. The scenario's hook gets the
      // system error at the chosen operation and 0 at the others, and fault.code is only the code
      // expected on the screen.
      scenario.failNextCall(run.files, ++seen == fault.at ? fault.systemError : 0);
      return 0;
    });
    firstFailed = fault.at;
  } else {
    failing.FailAt(fault.at, fault.code);
    firstFailed = fault.at;
  }
  run.fileSystem = &failing;
  StartProcessing(run.terminal);
  for (const std::string& key : scenario.answers) run.terminal.Key(key);
  // ESC goes in last and serves as a marker. A run that goes through to its end leaves it unread,
  // one pending key, while a run stuck at the path screen uses it to leave, with none pending.
  run.terminal.Key(keys::kEsc);
  result.status = run.Run();
  result.pendingKeys = run.terminal.PendingKeys();
  result.screen = FrameText(run.terminal.LastFrame());
  result.operations = failing.Operations();
  std::vector<std::string> log = failing.Log();
  // The log counts from 0 and operations from 1, hence the subtraction. When nothing failed,
  // failedOperation stays empty, which Sweep reports as "nothing failed".
  if (firstFailed >= 1 && firstFailed <= log.size()) result.failedOperation = log[firstFailed - 1];
  result.after = SnapshotTree(run.folder.Path());
  return result;
}

namespace {

SweepFigures Sweep(const FaultScenario& scenario,
                   const std::function<std::vector<Fault>(std::uint64_t)>& faultsFor) {
  SweepFigures figures;
  const std::string& settingsFile = scenario.profile.settingsFile;
  FaultRunResult clean = RunScenario(scenario, {});
  EXPECT_EQ(clean.status, 0) << clean.screen;
  EXPECT_EQ(clean.pendingKeys, 1u) << "the clean run did not reach its end:\n" << clean.screen;
  // A clean run must change what the sweep looks at, or old and new could not be told apart.
  for (const std::string& db : scenario.databases)
    EXPECT_NE(*FileIn(clean.after, db + "/INDEX.MME"), *FileIn(clean.before, db + "/INDEX.MME"))
        << db;
  EXPECT_NE(*FileIn(clean.after, settingsFile), *FileIn(clean.before, settingsFile));
  for (const std::string& output : scenario.outputs)
    EXPECT_TRUE(FileIn(clean.after, output)) << output;
  // Later comparisons take the clean run as their measure, so a bad one ends the sweep before any
  // fault is tried.
  if (::testing::Test::HasFailure()) return figures;
  figures.operations = clean.operations;

  // A second clean run makes the same operations: the k-th is the same operation every time.
  EXPECT_EQ(RunScenario(scenario, {}).operations, clean.operations);

  // Only these three files of a database have rules of their own. Others, such as CATFILE.MME,
  // come under the general rules in the path loop.
  std::set<std::string> databaseFiles;
  for (const std::string& db : scenario.databases)
    for (const char* name : {"/INDEX.MME", "/INDEX.BAK", "/INDEX.NEW"})
      databaseFiles.insert(db + name);
  std::set<std::string> outputs(scenario.outputs.begin(), scenario.outputs.end());

  for (const Fault& fault : faultsFor(clean.operations)) {
    const int code = fault.code;
    FaultRunResult run = RunScenario(scenario, fault);
    ++figures.faults;
    const TreeSnapshot &before = run.before, &after = run.after;
    SCOPED_TRACE((fault.staysFull ? "disk full from operation " : "operation ") +
                 std::to_string(fault.at) + " (" + run.failedOperation + " failed first with " +
                 std::to_string(code) + ")");

    std::string outcome;
    bool complete = false;
    if (run.status == 1) {
      outcome = "error report, section " + ScreenSection(run.screen);
      EXPECT_NE(run.screen.find("An error has occured: " + PlainNumber(code) + ",in section: "),
                std::string::npos)
          << run.screen;
      EXPECT_NE(run.screen.find("The error reported was: \""), std::string::npos) << run.screen;
    } else if (run.status == 0 && run.pendingKeys == 0) {
      outcome = "absorbed by the path checks, ended from the path screen";
    } else if (run.status == 0 && run.pendingKeys == 1) {
      outcome = "absorbed, run complete";
      complete = true;
    } else {
      ADD_FAILURE() << "status " << run.status << ", " << run.pendingKeys << " keys left\n"
                    << run.screen;
      // Such a run counts among the faults but under no outcome, so the outcome counts can then
      // add up to less than figures.faults.
      continue;
    }

    for (const std::string& db : scenario.databases) {
      const std::string* index = FileIn(after, db + "/INDEX.MME");
      const std::string& oldIndex = *FileIn(before, db + "/INDEX.MME");
      const std::string& newIndex = *FileIn(clean.after, db + "/INDEX.MME");
      const std::string* backup = FileIn(after, db + "/INDEX.BAK");
      const std::string* oldBackup = FileIn(before, db + "/INDEX.BAK");
      if (!index) {
        // A folder that cannot be flushed between the renames: the old index is the backup
        // beside the complete new one, as the path check tells.
        const std::string* fresh = FileIn(after, db + "/INDEX.NEW");
        EXPECT_TRUE(run.status == 1 && backup && *backup == oldIndex && fresh && *fresh == newIndex)
            << db << " has no INDEX.MME";
        continue;
      }
      EXPECT_TRUE(*index == oldIndex || *index == newIndex) << db << "/INDEX.MME is neither";
      // A new index is accepted only with the old one as its backup. While the index is still old,
      // INDEX.BAK may be missing, empty or the earlier backup, but not a half-written copy.
      if (*index == newIndex) {
        EXPECT_TRUE(backup && *backup == oldIndex) << db << ": new index without the old one";
      } else {
        EXPECT_TRUE(!backup || backup->empty() || (oldBackup && *backup == *oldBackup))
            << db << "/INDEX.BAK is " << (backup ? backup->size() : 0) << " bytes";
      }
      // An INDEX.NEW left by an earlier run stays until a rebuild of the folder starts anew.
      const std::string* partial = FileIn(after, db + "/INDEX.NEW");
      const std::string* stale = FileIn(before, db + "/INDEX.NEW");
      EXPECT_TRUE(!partial || IsPrefixOf(*partial, newIndex) || (stale && *partial == *stale))
          << db << "/INDEX.NEW is not a partial copy";
      if (run.status == 0 && !complete) {
        EXPECT_EQ(*index, oldIndex) << db << " changed without processing";
      }
    }

    const std::string* settings = FileIn(after, settingsFile);
    EXPECT_TRUE(settings && (*settings == *FileIn(before, settingsFile) ||
                             *settings == *FileIn(clean.after, settingsFile)))
        << "settings file of " << (settings ? settings->size() : 0) << " bytes";

    std::map<std::string, std::string> differences;
    std::set<std::string> paths;
    // Paths come from both trees: the run's own shows what was left over, the clean one what was
    // not made.
    for (const auto& [path, bytes] : after) paths.insert(path);
    for (const auto& [path, bytes] : clean.after) paths.insert(path);
    for (const std::string& path : paths) {
      const std::string* was = FileIn(before, path);
      const std::string* now = FileIn(after, path);
      const std::string* cleanNow = FileIn(clean.after, path);
      // This stands before the comparison with the clean run, so a scratch file fails the test
      // even if the clean run leaves it too.
      EXPECT_FALSE(now && IsScratch(path, settingsFile)) << path << " left behind";
      std::string difference = Difference(was, cleanNow, now);
      if (difference.empty()) continue;
      differences[path] = difference;
      if (path == settingsFile || databaseFiles.count(path)) continue;  // checked above
      if (outputs.count(path)) {
        // Reports and lists are cut short at most; without processing, only the output
        // folder's write test may have left its empty file.
        EXPECT_TRUE(!now || (cleanNow && IsPrefixOf(*now, *cleanNow))) << path;
        if (run.status == 0 && !complete) {
          EXPECT_TRUE(!now || now->empty()) << path;
        }
        continue;
      }
      // Work files may stay after the error report, as its message says; one left by an
      // earlier run stays when nothing was processed. A stale one is never read: the indexes
      // and outputs above would show it.
      if (FolderOf(path).empty() && StartsWith(FileName(path), "TMP001.")) {
        EXPECT_TRUE(!now || run.status == 1 || (!complete && was && *now == *was))
            << path << " left behind";
        continue;
      }
      if (std::find(scenario.oldOrNew.begin(), scenario.oldOrNew.end(), path) !=
          scenario.oldOrNew.end()) {
        // Unlike a report, such a file may be neither missing nor cut short: VSSL.REP has to hold
        // its whole old or its whole new content.
        EXPECT_TRUE(now && ((was && *now == *was) || (cleanNow && *now == *cleanNow))) << path;
        continue;
      }
      // A file that was there before and fits no group above must keep its bytes, even where the
      // clean run changes it. A scenario whose program rewrites a further file has to name it in
      // oldOrNew.
      if (was) {
        EXPECT_TRUE(now && *now == *was) << path << " changed";
        continue;
      }
      EXPECT_TRUE(false) << path << " left behind";
    }
    if (complete) {
      // Success is reported only when everything is as a clean run leaves it; the settings
      // save alone may have failed.
      for (const auto& [path, difference] : differences)
        EXPECT_TRUE(path == settingsFile && difference == "old")
            << path << " " << difference << " after a run that reported success";
    }

    std::string left;
    for (const auto& [path, difference] : differences)
      left += (left.empty() ? "" : ", ") + path + " " + difference;
    if (run.status == 0 && run.failedOperation.empty()) {
      left = "nothing failed; " + (left.empty() ? "as a clean run" : left);
    } else if (run.status == 0) {
      // The log entry must be an operation, a blank and a path: "file-write out/CAT.TXT" becomes
      // "failed: file-write CAT.TXT". Error reports leave the operation out, so runs that end in
      // the same section with the same files left share one line.
      std::string operation = run.failedOperation.substr(0, run.failedOperation.find(' '));
      left = "failed: " + operation + " " +
             FileName(run.failedOperation.substr(operation.size() + 1)) + "; " +
             (left.empty() ? "as a clean run" : left);
    }
    ++figures.outcomes[outcome][left.empty() ? "as a clean run" : left];
  }
  return figures;
}

}  // namespace

SweepFigures SweepFaults(const FaultScenario& scenario, const std::vector<int>& codes) {
  return Sweep(scenario, [&](std::uint64_t operations) {
    std::vector<Fault> faults;
    // Each operation is paired with each code, so 200 operations and three codes make 600 runs.
    for (std::uint64_t k = 1; k <= operations; ++k)
      for (int code : codes) faults.push_back({k, code, false});
    return faults;
  });
}

SweepFigures SweepFillingDisk(const FaultScenario& scenario) {
  return Sweep(scenario, [](std::uint64_t operations) {
    std::vector<Fault> faults;
    // A k beyond the last write or flush makes nothing fail, and that run has to end like the
    // clean one.
    for (std::uint64_t k = 1; k <= operations; ++k)
      faults.push_back({k, ErrorCode::kDiskFull, true});
    return faults;
  });
}

// Each pair holds a system error and the error code the program should show for it. The scenario
// must supply failNextCall, and the system error must not be 0, since RunScenario would then
// inject the code directly.
SweepFigures SweepSystemErrors(const FaultScenario& scenario,
                               const std::vector<std::pair<unsigned long, int>>& errors) {
  return Sweep(scenario, [&](std::uint64_t operations) {
    std::vector<Fault> faults;
    for (std::uint64_t k = 1; k <= operations; ++k)
      for (const auto& [error, code] : errors) faults.push_back({k, code, false, error});
    return faults;
  });
}

std::string FiguresText(const std::string& program, const SweepFigures& figures) {
  std::ostringstream out;
  out << program << ": " << figures.operations << " file operations per run, " << figures.faults
      << " faults injected\n";
  for (const auto& [outcome, lefts] : figures.outcomes) {
    // The total is summed from the lines below it: counts of 3 and 2 print as "5 runs".
    int runs = 0;
    for (const auto& [left, count] : lefts) runs += count;
    out << "  " << outcome << ": " << runs << " runs\n";
    for (const auto& [left, count] : lefts) out << "    " << count << " x " << left << "\n";
  }
  return out.str();
}
