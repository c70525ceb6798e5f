/*
 * Exercises the host file system on real files in a temporary folder, together with the text and
 * record files that sit on top of it. A HostFileSystem is given a root folder, finds names below
 * it whatever their case and with backslashes as separators, and reports failures as a
 * TrappedError whose number the tests compare. TempFolder plants and inspects files by their exact
 * host names, so the outcome is checked apart from the name lookup under test. TextWriter,
 * TextReader and RecordFile take over a file that the system has opened.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host_file_system.h"
#include "record_file.h"
#include "temp_folder.h"
#include "text_file.h"

namespace {

// Turns a failure into its number so that it can be compared in one line. 0 means that nothing was
// thrown; an exception of another type passes through and fails the test.
int CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const TrappedError& e) {
    return e.code;
  }
  return 0;
}

}  // namespace

TEST(HostFileSystem, FindsEveryComponentWhateverItsCase) {
  TempFolder t;
  t.Write("Recipes/mm/index.mme", "abc");
  t.Write("Recipes/MM2/INDEX.MME", "defg");
  HostFileSystem fs(t.Path());
  EXPECT_EQ(fs.FileLength("RECIPES\\MM\\INDEX.MME"), 3u);
  EXPECT_EQ(fs.FileLength("recipes/mm2/Index.Mme"), 4u);
  EXPECT_EQ(fs.FileLength(".\\RECIPES\\MM\\INDEX.MME"), 3u);
  EXPECT_EQ(fs.FileLength(t.Path() + "/RECIPES/MM/INDEX.MME"), 3u);  // leading separator: root
  EXPECT_EQ(fs.FileLength("RECIPES\\MM\\CATFILE.MME"), std::nullopt);
  // A missing folder is an error, 76, while a missing file in a folder that exists, as on the line
  // before, is just an empty length. A drive letter gives 68.
  EXPECT_EQ(CodeOf([&] { fs.FileLength("NOWHERE\\INDEX.MME"); }), 76);
  EXPECT_EQ(CodeOf([&] { fs.FileLength("C:\\MM\\INDEX.MME"); }), 68);
}

TEST(HostFileSystem, ExactMatchWinsThenFirstInByteOrder) {
  TempFolder t;
  t.Write("db/index.mme", "1");
  t.Write("db/Index.mme", "22");
  t.Write("db/INDEX.MME", "333");
  HostFileSystem fs(t.Path());
  EXPECT_EQ(fs.FileLength("DB\\INDEX.MME"), 3u);
  EXPECT_EQ(fs.FileLength("DB\\index.mme"), 1u);
  EXPECT_EQ(fs.FileLength("DB\\iNDEX.MME"), 3u);  // "INDEX.MME" < "Index.mme" < "index.mme"
}

TEST(HostFileSystem, NewNamesAreUpperCaseAndRenamesNeverReplace) {
  TempFolder t;
  t.MakeFolder("db");
  HostFileSystem fs(t.Path());
  // The name is asked for in lower case, but a file that does not exist yet is created as
  // INDEX.BAK.
  fs.Open("db\\index.bak", OpenMode::kWrite)->Close();
  EXPECT_EQ(t.List("db"), std::vector<std::string>{"INDEX.BAK"});
  fs.Open("DB\\INDEX.NEW", OpenMode::kWrite)->Close();
  // The target differs from INDEX.BAK in case alone, so it counts as existing and the rename fails
  // with 58. That is why the backup is deleted before the next rename.
  EXPECT_EQ(CodeOf([&] { fs.Rename("DB\\INDEX.NEW", "DB\\index.bak"); }), 58);
  fs.Delete("db\\INDEX.BAK");
  fs.Rename("DB\\index.new", "DB\\index.mme");
  EXPECT_EQ(t.List("db"), std::vector<std::string>{"INDEX.MME"});
  EXPECT_EQ(CodeOf([&] { fs.Rename("DB\\INDEX.NEW", "DB\\X"); }), 53);
  EXPECT_EQ(CodeOf([&] { fs.Delete("DB\\INDEX.NEW"); }), 53);
  EXPECT_EQ(CodeOf([&] { fs.Open("DB\\MISSING", OpenMode::kRead); }), 53);
  // Here the folder is missing and not just the file, so the number is 76 where the line above
  // gets 53.
  EXPECT_EQ(CodeOf([&] { fs.Open("NODB\\NEW", OpenMode::kWrite); }), 76);
  // A folder is flushed by its own call; one that is not there fails as a path does.
  fs.FlushFolder("db\\");
  fs.FlushFolder(".\\");
  EXPECT_EQ(CodeOf([&] { fs.FlushFolder("NODB\\"); }), 76);
}

TEST(TextFiles, WriteCrLfAndReadEveryLineEnd) {
  TempFolder t;
  HostFileSystem fs(t.Path());
  {
    TextWriter w(fs.Open("A.TXT", OpenMode::kWrite));
    w.WriteLine("one");
    w.WriteLine();
    w.Write("two");
    w.WriteLine("!");
    w.Close();
  }
  EXPECT_EQ(t.Read("A.TXT"), "one\r\n\r\ntwo!\r\n");
  // The three bytes after d are read as CR, then CR LF: the first ends "d" and the pair ends an
  // empty line. The last line, "e", has no line end and must still be returned.
  t.Write("B.TXT", "a\r\nb\nc\rd\r\r\ne");
  TextReader r(fs.Open("B.TXT", OpenMode::kRead), 4);  // a tiny buffer crosses every boundary
  std::vector<std::string> lines;
  std::string line;
  while (r.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
  // At the end of the file ReadLine returns false, while ReadLineOrFail throws 62.
  EXPECT_EQ(CodeOf([&] { r.ReadLineOrFail(); }), 62);
}

TEST(RecordFiles, ReadByNumberSequentiallyOrNotAndZeroFillPastTheEnd) {
  TempFolder t;
  std::string bytes;
  // Record numbers start at 1 and record k holds eight copies of the k-th letter, so record 3 is
  // "cccccccc".
  for (int k = 1; k <= 10; ++k) bytes += std::string(8, char('a' + k - 1));
  bytes += "xyz";  // a partial tail
  t.Write("R.DAT", bytes);
  HostFileSystem fs(t.Path());
  RecordFile f(fs.Open("R.DAT", OpenMode::kRead), 8, 24);
  // The file has 83 bytes, which is ten whole records of 8 and a tail of 3. The tail is not
  // counted, yet reading record 11 still returns it.
  EXPECT_EQ(f.RecordCount(), 10u);
  char rec[8];
  // 2 to 5 run in sequence; 9, 1, 10 and 6 then jump forwards and back, so bytes kept from an
  // earlier read must not be served for the wrong record.
  for (int k : {2, 3, 4, 5, 9, 1, 10, 6}) {
    EXPECT_EQ(f.Read(std::uint64_t(k), rec), 8u);
    EXPECT_EQ(std::string(rec, 8), std::string(8, char('a' + k - 1))) << k;
  }
  // The buffer still holds "ffffffff" from record 6, so the zeros expected after "xyz" must have
  // been put there by Read.
  EXPECT_EQ(f.Read(11, rec), 3u);
  EXPECT_EQ(std::string(rec, 8), std::string("xyz\0\0\0\0\0", 8));
  EXPECT_EQ(f.Read(12, rec), 0u);
  EXPECT_EQ(std::string(rec, 8), std::string(8, '\0'));
}

TEST(RecordFiles, WritesLandAtTheirNumbers) {
  TempFolder t;
  HostFileSystem fs(t.Path());
  RecordFile f(fs.Open("W.DAT", OpenMode::kReadWrite), 4, 8);
  // Record 7 is written when the file has three records, and 4 is filled in afterwards. Records 5
  // and 6 are never written and must read as 8 zero bytes, which makes 7 records or 28 bytes.
  for (int k : {1, 2, 3, 7, 4}) f.Write(std::uint64_t(k), std::string(4, char('0' + k)).data());
  EXPECT_EQ(f.RecordCount(), 7u);
  char rec[4];
  // Read before Close, so the record must be found even if its bytes have not reached the disk
  // yet.
  f.Read(3, rec);
  EXPECT_EQ(std::string(rec, 4), "3333");
  f.Close();
  EXPECT_EQ(t.Read("W.DAT"), "1111222233334444" + std::string(8, '\0') + "7777");
}

// Names that are not what they claim to be, folders named twice, and runs that meet: the host
// file system never follows a link at the end of a name, never waits on a pipe, makes every
// new file itself, and locks folders for other processes.

TEST(HostFileSystem, NoNameLeadsOutsideItsFolderOrWaits) {
  struct Planted {
    const char* what;
    std::function<void(const TempFolder&)> plant;  // makes db/NAME
  };
  const std::vector<Planted> planted = {
      {"link to a file outside", [](const TempFolder& t) { t.Link("db/NAME", "../out/file"); }},
      {"dangling link", [](const TempFolder& t) { t.Link("db/NAME", "../out/missing"); }},
      {"named pipe", [](const TempFolder& t) { t.MakePipe("db/NAME"); }},
      {"folder", [](const TempFolder& t) { t.MakeFolder("db/NAME"); }},
  };
  // One way of using DB\NAME. Each is tried on a fresh folder for each planted thing, so no case
  // sees what another left behind.
  struct Use {
    const char* what;
    std::function<void(FileSystem&)> use;
    bool replacesAnyButAFolder;  // makes a new file in the name's place
  };
  const std::vector<Use> uses = {
      {"read", [](FileSystem& f) { f.Open("DB\\NAME", OpenMode::kRead); }, false},
      {"length", [](FileSystem& f) { f.FileLength("DB\\NAME"); }, false},
      {"append", [](FileSystem& f) { f.Open("DB\\NAME", OpenMode::kAppend)->Append("x", 1); },
       false},
      {"read and write",
       [](FileSystem& f) { f.Open("DB\\NAME", OpenMode::kReadWrite)->WriteAt(0, "x", 1); }, false},
      {"write", [](FileSystem& f) { f.Open("DB\\NAME", OpenMode::kWrite)->Append("new", 3); },
       true},
      {"write privately",
       [](FileSystem& f) { f.Open("DB\\NAME", OpenMode::kWritePrivate)->Append("new", 3); }, true},
  };
  for (const Planted& p : planted) {
    for (const Use& u : uses) {
      SCOPED_TRACE(std::string(p.what) + ", " + u.what);
      TempFolder t;
      t.Write("out/file", "outside");
      t.MakeFolder("db");
      p.plant(t);
      HostFileSystem files(t.Path());
      // The two write modes put a new file in place of a link or a pipe, but a folder cannot be
      // replaced and gives 75 like the other uses.
      bool replaced = u.replacesAnyButAFolder && std::string(p.what) != "folder";
      TrappedError error{0};
      try {
        u.use(files);
      } catch (const TrappedError& e) {
        error = e;
      }
      EXPECT_EQ(error.code, replaced ? 0 : 75);
      if (error.code) {
        // The error carries the name as the caller wrote it, not the path on the host.
        EXPECT_EQ(error.file, "DB\\NAME");
      }
      // For the dangling link this shows that no file called "missing" was created through it.
      EXPECT_EQ(t.List("out"), std::vector<std::string>{"file"});
      EXPECT_EQ(t.Read("out/file"), "outside");
      if (replaced) {
        EXPECT_EQ(t.Read("db/NAME"), "new");
      }
    }
  }
}

TEST(HostFileSystem, AFileMadeNewLeavesItsOtherNamesAlone) {
  TempFolder t;
  t.Write("db/INDEX.MME", "the index");
  // Both names now lead to one file, so writing into it in place would change the index as well.
  t.HardLink("db/INDEX.NEW", "db/INDEX.MME");
  HostFileSystem files(t.Path());
  EXPECT_EQ(*files.IdentityOf("DB\\INDEX.NEW"), *files.IdentityOf("DB\\INDEX.MME"));
  // Opening for writing has to give INDEX.NEW a file of its own instead of emptying the shared
  // one; the identities, equal above, differ afterwards. The opened file is a temporary, gone at
  // the end of this statement, so its bytes must be on disk for the reads below.
  files.Open("DB\\INDEX.NEW", OpenMode::kWrite)->Append("new", 3);
  EXPECT_EQ(t.Read("db/INDEX.MME"), "the index");
  EXPECT_EQ(t.Read("db/INDEX.NEW"), "new");
  EXPECT_NE(*files.IdentityOf("DB\\INDEX.NEW"), *files.IdentityOf("DB\\INDEX.MME"));
  EXPECT_EQ(files.IdentityOf("DB\\INDEX.BAK"), std::nullopt);
}

TEST(HostFileSystem, OneFolderUnderEveryNameIsOneIdentity) {
  TempFolder t;
  t.MakeFolder("cur/db");
  // The link's target is relative to cur, so ALIAS and DB are one folder. A link that names a
  // folder is followed, unlike one at the end of a file name.
  t.Link("cur/alias", "db");
  HostFileSystem files(t.PathOf("cur"));
  FileIdentity db = files.FolderIdentity("DB\\");
  for (const std::string& name :
       std::vector<std::string>{".\\DB\\", "db/", "ALIAS\\", "DB\\.\\", t.PathOf("cur/db") + "/"})
    EXPECT_EQ(files.FolderIdentity(name), db) << name;
  EXPECT_NE(files.FolderIdentity(".\\"), db);
  EXPECT_EQ(CodeOf([&] { files.FolderIdentity("NOWHERE\\"); }), 76);
}

TEST(HostFileSystem, FolderLocksExcludeOtherRunsAndEndWithTheirHolder) {
  TempFolder t;
  t.MakeFolder("db");
  t.Link("alias", "db");
  // Two systems on the same root stand in for two runs, so a lock must belong to the object that
  // took it and not to the whole process.
  HostFileSystem mine(t.Path()), other(t.Path());
  {
    auto shared = mine.LockFolder("DB\\", LockKind::kShared);
    ASSERT_TRUE(shared);
    // The lock returned here is a temporary and is released at the end of the statement; the
    // exclusive request below is refused because of the one held by mine.
    EXPECT_TRUE(other.LockFolder("ALIAS\\", LockKind::kShared));
    EXPECT_FALSE(other.LockFolder("ALIAS\\", LockKind::kExclusive));
    // Asked again by its holder under another name, the lock is the one it has.
    auto again = mine.LockFolder("ALIAS\\", LockKind::kShared);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Folder(), shared->Folder());
  }
  // Both locks of mine ended with the block above; had one been left, this exclusive lock would be
  // refused.
  auto exclusive = other.LockFolder("DB\\", LockKind::kExclusive);
  ASSERT_TRUE(exclusive);
  EXPECT_FALSE(mine.LockFolder("DB\\", LockKind::kShared));
  EXPECT_TRUE(other.LockFolder("DB\\", LockKind::kShared));  // its own: no conflict
  exclusive.reset();
  EXPECT_TRUE(mine.LockFolder("DB\\", LockKind::kExclusive));
  EXPECT_EQ(CodeOf([&] { mine.LockFolder("NOWHERE\\", LockKind::kShared); }), 76);
}

TEST(HostFileSystem, AFixedNameNeverTurnsIntoItsNeighbourOfAnotherCase) {
  TempFolder t;
  t.Write("db/INDEX.MME", "old");
  t.Write("db/index.mme", "unrelated");
  t.Write("db/INDEX.NEW", "new");
  HostFileSystem files(t.Path());
  // Both names are fixed before the rename, while INDEX.MME is still there to be found in its
  // exact case.
  std::string index = files.FixedName("DB\\INDEX.MME");
  std::string backup = files.FixedName("DB\\INDEX.BAK");
  files.Rename(index, backup);
  // Without the fixed name the missing INDEX.MME is found as index.mme.
  EXPECT_EQ(CodeOf([&] { files.Rename("DB\\INDEX.NEW", "DB\\INDEX.MME"); }), 58);
  // The fixed name still means INDEX.MME exactly, which the first rename has freed, so the lookup
  // does not stray to index.mme.
  files.Rename("DB\\INDEX.NEW", index);
  EXPECT_EQ(t.Read("db/INDEX.MME"), "new");
  EXPECT_EQ(t.Read("db/INDEX.BAK"), "old");
  EXPECT_EQ(t.Read("db/index.mme"), "unrelated");
  TrappedError error{0};
  try {
    files.Delete(files.FixedName("DB\\GONE"));
  } catch (const TrappedError& e) {
    error = e;
  }
  EXPECT_EQ(error.code, 53);
  // A fixed name is a path on the host, so the error shows that path and not DB\GONE.
  EXPECT_EQ(error.file, t.PathOf("db/GONE"));
}

TEST(HostFileSystem, AccessIsKeptAndAPrivateFileStaysPrivate) {
  TempFolder t;
  t.Write("db/INDEX.MME", "x");
  t.SetMode("db/INDEX.MME", 0640);
  HostFileSystem files(t.Path());
  auto old = files.Open("DB\\INDEX.MME", OpenMode::kRead);
  FileAccess access = old->Access();
  EXPECT_EQ(access.mode, 0640u);
  EXPECT_TRUE(access.writable);
  // The file starts with 0600 and gets the old file's 0640 only through SetAccess, so its contents
  // are not open to the group before that call.
  auto fresh = files.Open("DB\\INDEX.NEW", OpenMode::kWritePrivate);
  EXPECT_EQ(t.Mode("db/INDEX.NEW"), 0600u);
  fresh->SetAccess(access);
  EXPECT_EQ(t.Mode("db/INDEX.NEW"), 0640u);
  EXPECT_EQ(fresh->Access().owner, access.owner);
  t.SetMode("db/INDEX.MME", 0444);
  // The file is opened for reading both times, so writable follows the mode, 0640 against 0444,
  // and not the way it was opened.
  EXPECT_FALSE(files.Open("DB\\INDEX.MME", OpenMode::kRead)->Access().writable);
}
