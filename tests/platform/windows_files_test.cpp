// The Windows file system adapter: drives, separators, letter case, the error mapping, and the
// file operations the programs rely on.
#include <gtest/gtest.h>

#include <functional>

#include "temp_folder.h"
#include "windows_error_codes.h"
#include "windows_file_system.h"

namespace {

// Runs one operation and turns its TrappedError into a number, so a failure can be checked in one
// line. A result of 0 means nothing was thrown; an exception of another type passes through and
// fails the test.
int CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const TrappedError& e) {
    return e.code;
  }
  return 0;
}

}  // namespace

// Several Windows errors fold into one code: 5, 19, 32, 33 and 1224 all give 70, which
// path_and_errors_test.cpp expects for EACCES, EPERM and EROFS.
TEST(WindowsErrorCodes, MapToTheCodesTheSameFailuresGiveOnPosix) {
  struct Case {
    unsigned long error;
    int code;
  } cases[] = {
      {2, 53},    {3, 76},  {161, 76}, {267, 76},  {5, 70},   {19, 70}, {32, 70},  {33, 70},
      {1224, 70}, {39, 61}, {112, 61}, {1295, 61}, {29, 57},  {30, 57}, {31, 57},  {1117, 57},
      {23, 72},   {27, 72}, {4, 67},   {123, 64},  {206, 64}, {80, 58}, {183, 58}, {17, 74},
      {15, 68},   {55, 68}, {21, 71},  {8, 7},     {14, 7},   {1, 75},  {87, 75},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorCodeForWindowsError(c.error), c.code) << c.error;
}

TEST(WindowsFileSystem, DrivesSeparatorsAndLetterCaseAreWindowsOwn) {
  TempFolder t;
  t.Write("Recipes/mm/index.mme", "abc");
  WindowsFileSystem fs(t.Path());
  // The first two characters are the drive letter and its colon. They come from the temporary
  // folder's own path, so the test does not depend on which drive holds that folder.
  const std::string drive = fs.HostPath(".\\", false).substr(0, 2);
  ASSERT_EQ(drive[1], ':');
  EXPECT_EQ(fs.FileLength("RECIPES\\MM\\INDEX.MME"), 3u);
  EXPECT_EQ(fs.FileLength("recipes/MM\\Index.Mme"), 3u);
  EXPECT_EQ(fs.FileLength(".\\RECIPES\\MM\\INDEX.MME"), 3u);
  EXPECT_EQ(fs.FileLength(t.Path() + "\\RECIPES\\MM\\INDEX.MME"), 3u);  // with its drive
  EXPECT_EQ(fs.FileLength(fs.HostPath(".\\", false).substr(2) + "\\RECIPES/MM/INDEX.MME"), 3u)
      << "a leading separator is the root of the current folder's drive";
  EXPECT_EQ(fs.HostPath("\\MM\\INDEX.MME", false), drive + "\\MM\\INDEX.MME");
  // A missing file in an existing folder is an empty optional, not an error; a missing folder, as
  // in the next check, raises 76.
  EXPECT_EQ(fs.FileLength("RECIPES\\MM\\CATFILE.MME"), std::nullopt);
  EXPECT_EQ(CodeOf([&] { fs.FileLength("NOWHERE\\INDEX.MME"); }), 76);
  EXPECT_EQ(CodeOf([&] { fs.Open("NOWHERE\\INDEX.MME", OpenMode::kRead); }), 76);
  // Open has no empty result to give, so the missing file itself is error 53 here, while the
  // missing folder above is 76.
  EXPECT_EQ(CodeOf([&] { fs.Open("RECIPES\\INDEX.MME", OpenMode::kRead); }), 53);
  // No machine the tests run on has a drive Q.
  EXPECT_EQ(CodeOf([&] { fs.FileLength("Q:\\MM\\INDEX.MME"); }), 68);
  EXPECT_EQ(CodeOf([&] { fs.Open("Q:\\MM\\INDEX.NEW", OpenMode::kWrite); }), 68);
  EXPECT_EQ(CodeOf([&] { fs.Open("RECIPES", OpenMode::kRead); }), 75);
  EXPECT_EQ(CodeOf([&] { fs.FileLength("RECIPES\\MM"); }), 75);
  // The explicit length 3 keeps the null byte inside the name; without it the string would end
  // after A.
  EXPECT_EQ(CodeOf([&] { fs.FileLength(std::string("A\0B", 3)); }), 64);
}

TEST(WindowsFileSystem, NewNamesAreUpperCaseAndRenamesNeverReplace) {
  TempFolder t;
  t.MakeFolder("db");
  WindowsFileSystem fs(t.Path());
  // The name is given in lower case, but the folder listing must show INDEX.BAK.
  fs.Open("db\\index.bak", OpenMode::kWrite)->Close();
  EXPECT_EQ(t.List("db"), std::vector<std::string>{"INDEX.BAK"});
  fs.Open("DB\\INDEX.NEW", OpenMode::kWrite)->Close();
  // The target exists under another letter case, so the rename fails with 58 and leaves INDEX.NEW
  // in place for the rename two steps below.
  EXPECT_EQ(CodeOf([&] { fs.Rename("DB\\INDEX.NEW", "DB\\index.bak"); }), 58);
  fs.Delete("db\\INDEX.BAK");
  fs.Rename("DB\\index.new", "DB\\index.mme");
  EXPECT_EQ(t.List("db"), std::vector<std::string>{"INDEX.MME"});
  EXPECT_EQ(CodeOf([&] { fs.Rename("DB\\INDEX.NEW", "DB\\X"); }), 53);
  EXPECT_EQ(CodeOf([&] { fs.Delete("DB\\INDEX.NEW"); }), 53);
  t.Write("db/INDEX.NEW", "new");
  // Replace, unlike Rename, may overwrite an existing target.
  fs.Replace("DB\\INDEX.NEW", "DB\\INDEX.MME");
  EXPECT_EQ(t.Read("db/INDEX.MME"), "new");
  fs.Open("DB\\CR\x82ME.TXT", OpenMode::kWrite)->Close();  // code page 437 for e acute
  // Byte 0x82 becomes U+00E9, which is C3 A9 in UTF-8.
  EXPECT_NE(fs.HostPath("DB\\CR\x82ME.TXT", false).find("CR\xC3\xA9ME.TXT"), std::string::npos);
  EXPECT_EQ(fs.FileLength("db\\cr\x82me.txt"), 0u);
}

TEST(WindowsFileSystem, ReadsWritesAppendsAndViews) {
  TempFolder t;
  WindowsFileSystem fs(t.Path());
  {
    auto file = fs.Open("A.TXT", OpenMode::kWrite);
    file->Append("hello ", 6);
    file->Append("world", 5);
    file->WriteAt(0, "J", 1);
    // Append goes to the end of the file, not after the byte WriteAt just changed: 6 + 5 + 1 gives
    // 12 bytes.
    file->Append("!", 1);
    EXPECT_EQ(file->Length(), 12u);
    file->Sync();
    file->Close();
  }
  EXPECT_EQ(t.Read("A.TXT"), "Jello world!");
  {
    auto file = fs.Open("A.TXT", OpenMode::kAppend);
    file->Append("?", 1);
    file->Close();
  }
  auto file = fs.Open("a.txt", OpenMode::kRead);
  char buffer[32] = {};
  // The file holds 13 bytes now, so a read at 6 returns 7 although 32 were asked for; a read that
  // starts past the end returns 0 rather than failing.
  EXPECT_EQ(file->ReadAt(6, buffer, sizeof buffer), 7u);
  EXPECT_EQ(std::string(buffer, 7), "world!?");
  EXPECT_EQ(file->ReadAt(100, buffer, 4), 0u);
  file->Sync();  // an index is flushed through a handle opened for reading
  auto view = file->View(13);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(view->Data()), 13), "Jello world!?");
  view.reset();
  file->Close();
  {
    auto both = fs.Open("B.DAT", OpenMode::kReadWrite);
    // Writing past the end of an empty file fills the gap with zeros: offset 4 plus 2 bytes makes
    // a length of 6.
    both->WriteAt(4, "xy", 2);
    EXPECT_EQ(both->Length(), 6u);
  }
  EXPECT_EQ(t.Read("B.DAT"), std::string("\0\0\0\0xy", 6));
}

TEST(WindowsFileSystem, AFailedCallGivesTheCodeOfItsError) {
  TempFolder t;
  t.Write("INDEX.MME", "abc");
  WindowsFileSystem fs(t.Path());
  struct Case {
    unsigned long error;
    std::function<void()> operation;
    int code;
  } cases[] = {
      {32, [&] { fs.Open("INDEX.MME", OpenMode::kRead); }, 70},
      {21, [&] { fs.FileLength("INDEX.MME"); }, 71},
      {112, [&] { fs.Open("INDEX.MME", OpenMode::kAppend)->Append("d", 1); }, 61},
      {1117, [&] { fs.Open("INDEX.MME", OpenMode::kRead)->Close(); }, 57},
      {5, [&] { fs.Rename("INDEX.MME", "INDEX.BAK"); }, 70},
      {19, [&] { fs.Delete("INDEX.MME"); }, 70},
  };
  for (const Case& c : cases) {
    fs.FailNextCall(c.error);
    // Opening a file is a call of its own: the failure hits the first one.
    EXPECT_EQ(CodeOf(c.operation), c.code) << c.error;
    // Clears a failure that was not used up, so it cannot hit the next case or the checks after
    // the loop.
    fs.FailNextCall(0);
  }
  EXPECT_EQ(t.Read("INDEX.MME"), "abc");
  EXPECT_EQ(fs.FileLength("INDEX.MME"), 3u);
}

TEST(WindowsFileSystem, IdentitiesAndLocksOfFolders) {
  TempFolder t;
  t.Write("db/INDEX.MME", "abc");
  // Two file system objects on one folder act as rivals for its lock.
  WindowsFileSystem fs(t.Path()), other(t.Path());
  EXPECT_EQ(fs.FolderIdentity("DB\\"), fs.FolderIdentity(t.Path() + "/db/"));
  EXPECT_NE(fs.FolderIdentity("DB\\"), fs.FolderIdentity(".\\"));
  EXPECT_EQ(fs.IdentityOf("db\\index.mme"), fs.Open("DB\\INDEX.MME", OpenMode::kRead)->Identity());
  EXPECT_EQ(fs.IdentityOf("DB\\INDEX.BAK"), std::nullopt);
  EXPECT_EQ(CodeOf([&] { fs.FolderIdentity("DB\\INDEX.MME\\"); }), 76);
  {
    auto shared = fs.LockFolder("DB\\", LockKind::kShared);
    ASSERT_NE(shared, nullptr);
    auto alsoShared = other.LockFolder("db/", LockKind::kShared);
    EXPECT_NE(alsoShared, nullptr) << "readers share";
    // A refused lock is a null pointer, not a TrappedError. Both shared locks end with this block,
    // which lets the exclusive one below succeed.
    EXPECT_EQ(other.LockFolder(".\\DB\\", LockKind::kExclusive), nullptr);
  }
  auto exclusive = fs.LockFolder("DB\\", LockKind::kExclusive);
  ASSERT_NE(exclusive, nullptr);
  EXPECT_EQ(other.LockFolder("DB\\", LockKind::kShared), nullptr);
  auto again = fs.LockFolder("DB\\", LockKind::kShared);  // one lock, the stronger kind
  EXPECT_NE(again, nullptr);
  // Dropping the exclusive handle does not weaken the lock to shared: the handle left in again
  // still keeps other out.
  exclusive.reset();
  EXPECT_EQ(other.LockFolder("DB\\", LockKind::kShared), nullptr) << "still held once";
  again.reset();
  EXPECT_NE(other.LockFolder("DB\\", LockKind::kExclusive), nullptr);
  // The process's own working folder, which the system keeps open, can be locked too.
  WindowsFileSystem here;
  EXPECT_NE(here.LockFolder(".\\", LockKind::kExclusive), nullptr);
}

TEST(WindowsFileSystem, NewFilesAreMadeFreshAndKeepOnlyReadOnlyAsAccess) {
  TempFolder t;
  t.Write("OLD.TXT", "old contents");
  WindowsFileSystem fs(t.Path());
  {
    // The file already holds 12 bytes under this name in another letter case; kWrite must empty
    // it, or a tail of the old text would follow the new.
    auto file = fs.Open("old.txt", OpenMode::kWrite);
    file->Append("new", 3);
    EXPECT_TRUE(file->Access().writable);
    FileAccess readOnly;
    readOnly.mode = 0444;
    file->SetAccess(readOnly);
    EXPECT_FALSE(file->Access().writable);
    EXPECT_EQ(file->Access().mode, 0444u);
    file->Close();
  }
  EXPECT_EQ(t.Read("OLD.TXT"), "new");
  EXPECT_EQ(CodeOf([&] { fs.Open("OLD.TXT", OpenMode::kWrite); }), 70) << "a read-only file";
  EXPECT_EQ(CodeOf([&] { fs.Delete("OLD.TXT"); }), 70);
  EXPECT_EQ(CodeOf([&] { fs.Open("CON", OpenMode::kRead); }), 75) << "a device is no file";
}
