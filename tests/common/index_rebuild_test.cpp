#include "index_rebuild.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "recipe_index.h"
#include "signal_hold.h"
#include "step_program.h"
#include "tndr_profile.h"
#include "vssl_profile.h"
#include "worker_pool.h"

namespace {

// Records 1 to n of one version of an index: every byte tells the record, its offset and the
// version apart.
std::string Records(int n, int version = 0) {
  std::string bytes;
  // Versions are 20 salts apart: Records(5) uses 1 to 5 and Records(3, 9) uses 181 to 183. With
  // more than 20 records a version would run into the salts of the next.
  for (int k = 1; k <= n; ++k) bytes += SaltRecord(k + 20 * version);
  return bytes;
}

// What each program does between the two halves: the zapper rewrites every record in place,
// the sorter moves them (here in reverse order).
std::string Rebuilt(const std::string& old, RebuildFlavour flavour) {
  size_t n = old.size() / kIndexRecordSize;
  std::string out;
  for (size_t k = 1; k <= n; ++k) {
    size_t from = (flavour == RebuildFlavour::kTndr && k > 1) ? n + 2 - k : k;
    std::string r = old.substr((from - 1) * kIndexRecordSize, kIndexRecordSize);
    if (flavour == RebuildFlavour::kVssl && k > 1) r[1] = 'Z';
    out += r;
  }
  return out;
}

void Rebuild(Program& program, const std::string& folder, RebuildFlavour flavour) {
  bool sorter = flavour == RebuildFlavour::kTndr;
  IndexFile old(program.files, folder, sorter ? OpenMode::kReadWrite : OpenMode::kRead);
  std::uint64_t n = old.RecordCount();
  WorkerPool pool(2);
  WriteBlocks blocks;
  std::unique_ptr<NewIndex> fresh = StartNewIndex(program, folder, old, pool, blocks);
  IndexRecord r;
  for (std::uint64_t k = 2; k <= n; ++k) {
    old.Read(sorter ? n + 2 - k : k, r);
    if (!sorter) r.bytes[1] = 'Z';
    fresh->Append(r);
  }
  old.Close();
  fresh->Finish();
  ReplaceIndex(program, folder, flavour);
}

ProgramProfile ProfileOf(RebuildFlavour flavour) {
  return flavour == RebuildFlavour::kVssl ? VsslProfile() : TndrProfile();
}

const RebuildFlavour kFlavours[] = {RebuildFlavour::kVssl, RebuildFlavour::kTndr};
using Names = std::vector<std::string>;

}  // namespace

TEST(IndexRebuild, LeavesTheNewIndexInUseAndTheOldOneAsTheOnlyBackup) {
  struct Case {
    const char* what;
    std::string index;
    std::string leftoverNew;  // an INDEX.NEW from an interrupted run
    std::string backup;       // an INDEX.BAK of an earlier rebuild
  } cases[] = {
      {"first rebuild", Records(5), "", ""},
      {"earlier backup", Records(5), "", Records(3, 9)},
      {"longer leftover INDEX.NEW", Records(3), Records(8, 5), ""},
      {"record 1 only", Records(1), "", ""},
      {"partial last record", Records(4) + std::string(100, 'p'), "", ""},
      {"empty index", "", Records(2, 5), ""},
  };
  for (RebuildFlavour flavour : kFlavours) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (flavour == RebuildFlavour::kVssl ? " VSSL" : " TNDR"));
      StepProgram step(ProfileOf(flavour));
      step.folder.Write("db/INDEX.MME", c.index);
      if (!c.leftoverNew.empty()) step.folder.Write("db/INDEX.NEW", c.leftoverNew);
      if (!c.backup.empty()) step.folder.Write("db/INDEX.BAK", c.backup);
      Rebuild(step.program, "DB\\", flavour);
      EXPECT_EQ(step.folder.List("db"), (Names{"INDEX.BAK", "INDEX.MME"}));
      EXPECT_EQ(step.folder.Read("db/INDEX.BAK"), c.index);
      std::string whole = c.index.substr(0, c.index.size() / kIndexRecordSize * kIndexRecordSize);
      EXPECT_EQ(step.folder.Read("db/INDEX.MME"), Rebuilt(whole, flavour));
    }
  }
}

TEST(IndexRebuild, ASecondRebuildKeepsOnlyTheIndexAsItWasJustBefore) {
  for (RebuildFlavour flavour : kFlavours) {
    StepProgram step(ProfileOf(flavour));
    step.folder.Write("INDEX.MME", Records(4));
    Rebuild(step.program, ".\\", flavour);
    Rebuild(step.program, ".\\", flavour);
    // The backup must hold the result of the first rebuild, not the original. For the sorter the
    // second reversal brings the original order back into INDEX.MME; for the zapper both files end
    // up alike, as a second 'Z' changes nothing.
    std::string once = Rebuilt(Records(4), flavour);
    EXPECT_EQ(step.folder.Read("INDEX.BAK"), once);
    EXPECT_EQ(step.folder.Read("INDEX.MME"), Rebuilt(once, flavour));
    EXPECT_EQ(step.folder.List(), (Names{"INDEX.BAK", "INDEX.MME"}));
  }
}

// INDEX.NEW is finished only with as many records as the old index: one short or one over
// would lose a recipe or add one.
TEST(IndexRebuild, FinishesOnlyWithEveryRecordOfTheOldIndex) {
  for (int records : {2, 3, 4}) {
    SCOPED_TRACE(std::to_string(records) + " records of 3");
    StepProgram step(TndrProfile());
    step.folder.Write("INDEX.MME", Records(3));
    IndexFile old(step.program.files, ".\\");
    WorkerPool pool(2);
    WriteBlocks blocks;
    auto fresh = StartNewIndex(step.program, ".\\", old, pool, blocks);
    IndexRecord r;
    for (int k = 2; k <= records; ++k) fresh->Append(r);
    int code = 0;
    try {
      fresh->Finish();
    } catch (const TrappedError& e) {
      code = e.code;
    }
    EXPECT_EQ(code, records == 3 ? 0 : 63);
  }
}

TEST(IndexRebuild, TheSwapRunsWithInterruptsHeld) {
  auto interruptHeld = [] { return InterruptsHeldHere(); };
  StepProgram step(VsslProfile());
  step.folder.Write("INDEX.MME", Records(2));
  step.folder.Write("INDEX.BAK", Records(1));
  std::vector<std::string> held;
  step.failing.SetRule([&](const std::string& operation, const std::string&) {
    if (operation == "delete" || operation == "rename" || operation == "folder-flush")
      held.push_back(operation + (interruptHeld() ? " held" : " free"));
    return 0;
  });
  ASSERT_FALSE(interruptHeld());
  Rebuild(step.program, ".\\", RebuildFlavour::kVssl);
  EXPECT_EQ(held, (Names{"delete held", "folder-flush held", "rename held", "folder-flush held",
                         "rename held", "folder-flush held"}));
  EXPECT_FALSE(interruptHeld());
}

// A failure at any of the swap's steps ends with the old index still in use, and the error goes
// on to the caller.
TEST(IndexRebuild, AFailingStepOfTheSwapKeepsTheOldIndexInUse) {
  struct Case {
    const char* step;
    std::string operation, nameEnd;
    Names left;
  } cases[] = {
      {"fixing the backup's name", "name", "bak", {"INDEX.BAK", "INDEX.MME", "INDEX.NEW"}},
      {"looking for the backup", "identity", "bak", {"INDEX.BAK", "INDEX.MME", "INDEX.NEW"}},
      {"deleting it", "delete", "bak", {"INDEX.BAK", "INDEX.MME", "INDEX.NEW"}},
      {"renaming the old index", "rename", "mme", {"INDEX.MME", "INDEX.NEW"}},
      {"renaming the new index", "rename", "new", {"INDEX.MME", "INDEX.NEW"}},
  };
  for (RebuildFlavour flavour : kFlavours) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.step) + (flavour == RebuildFlavour::kVssl ? " VSSL" : " TNDR"));
      StepProgram step(ProfileOf(flavour));
      step.folder.Write("INDEX.MME", Records(3));
      step.folder.Write("INDEX.BAK", Records(2, 7));
      step.failing.SetRule([&](const std::string& operation, const std::string& path) {
        if (path.size() < 3) return 0;
        std::string end = path.substr(path.size() - 3);
        for (char& ch : end) ch = char(std::tolower(ch));
        return operation == c.operation && end == c.nameEnd ? ErrorCode::kPermissionDenied : 0;
      });
      try {
        Rebuild(step.program, ".\\", flavour);
        ADD_FAILURE() << "the failure was not reported";
      } catch (const TrappedError& e) {
        EXPECT_EQ(e.code, 70);
      }
      EXPECT_EQ(step.folder.List(), c.left);
      EXPECT_EQ(step.folder.Read("INDEX.MME"), Records(3));
      EXPECT_EQ(step.folder.Read("INDEX.NEW"), Rebuilt(Records(3), flavour));
    }
  }
}

// A folder that cannot be flushed stops the swap where it stands, for the error report: before
// the renames the old index stays in use; between them it is the backup beside the complete new
// one, as the path check tells; after them the new one is in use.
TEST(IndexRebuild, AFolderThatCannotBeFlushedStopsTheSwapWhereItStands) {
  struct Case {
    int flush;                                // which of the swap's folder flushes fails
    std::map<std::string, std::string> left;  // each name left, and whether it is "old" or "new"
  } cases[] = {
      {1, {{"INDEX.MME", "old"}, {"INDEX.NEW", "new"}}},
      {2, {{"INDEX.BAK", "old"}, {"INDEX.NEW", "new"}}},
      {3, {{"INDEX.BAK", "old"}, {"INDEX.MME", "new"}}},
  };
  for (RebuildFlavour flavour : kFlavours) {
    for (const Case& c : cases) {
      SCOPED_TRACE("flush " + std::to_string(c.flush) +
                   (flavour == RebuildFlavour::kVssl ? " VSSL" : " TNDR"));
      StepProgram step(ProfileOf(flavour));
      step.folder.Write("INDEX.MME", Records(3));
      step.folder.Write("INDEX.BAK", Records(2, 7));
      int flushes = 0;
      step.failing.SetRule([&](const std::string& operation, const std::string&) {
        return operation == "folder-flush" && ++flushes == c.flush ? ErrorCode::kDeviceIoError : 0;
      });
      try {
        Rebuild(step.program, ".\\", flavour);
        ADD_FAILURE() << "the failure was not reported";
      } catch (const TrappedError& e) {
        EXPECT_EQ(e.code, 57);
      }
      Names names;
      for (const auto& [name, which] : c.left) {
        names.push_back(name);
        EXPECT_EQ(step.folder.Read(name),
                  which == "old" ? Records(3) : Rebuilt(Records(3), flavour))
            << name;
      }
      EXPECT_EQ(step.folder.List(), names);
    }
  }
}

// Every single failure anywhere in a rebuild, from opening the index to the last folder flush.
TEST(IndexRebuild, NoSingleFailureLeavesTheFolderWithoutItsIndex) {
  for (RebuildFlavour flavour : kFlavours) {
    std::uint64_t operations = 0;
    {
      StepProgram clean(ProfileOf(flavour));
      clean.folder.Write("INDEX.MME", Records(3));
      Rebuild(clean.program, ".\\", flavour);
      operations = clean.failing.Operations();
    }
    ASSERT_GT(operations, 10u);
    for (std::uint64_t k = 1; k <= operations; ++k) {
      StepProgram step(ProfileOf(flavour));
      step.folder.Write("INDEX.MME", Records(3));
      step.folder.Write("INDEX.BAK", Records(2, 7));
      step.failing.KeepLog(true);
      step.failing.FailAt(k, ErrorCode::kDiskFull);
      bool reported = false;
      try {
        Rebuild(step.program, ".\\", flavour);
      } catch (const TrappedError& e) {
        reported = e.code == 61;
      }
      std::vector<std::string> log = step.failing.Log();
      std::string failed = log.size() >= k ? log[k - 1] : "?";
      EXPECT_TRUE(reported) << "operation " << k << " (" << failed << ")";
      // A folder flush that fails stops the swap where it stands (the test above).
      if (failed.rfind("folder-flush", 0) == 0) continue;
      EXPECT_EQ(step.folder.Read("INDEX.MME"), Records(3))
          << "operation " << k << " (" << failed << ")";
    }
  }
}
