/*
 * Checks how two fixed-record files are read and extended: VSSL.REP, 26 bytes a record, through
 * ReplaceList, and CATFILE.MME, 12 bytes a record, through CategoryTable. Each test puts its bytes
 * in a temporary folder, loads them, and compares the entries or what is left on disk. Both tables
 * number entries from 1 and hold 2500, but the replace list's header takes entry 1. A misplaced
 * period makes ReplaceList::Load return false, whereas an overfull table or a write-protected list
 * throws TrappedError.
 */
#include "replace_list.h"

#include <gtest/gtest.h>

#include "category_table.h"
#include "host_file_system.h"
#include "record_file.h"
#include "vssl_test_data.h"

namespace {

using vssl_test::Header;

struct ListFolder {
  TempFolder folder;
  // Built from the folder's path, so it must stay declared after folder.
  HostFileSystem files{folder.Path()};
};

// Both ends are included: Lines(2, 2500) gives 2499 records, which the header brings to 2500.
std::string Lines(int from, int to) {
  std::string text;
  for (int n = from; n <= to; ++n) text += TestReplaceLine("OLD" + std::to_string(n), "NEW");
  return text;
}

TEST(ReplaceList, FirstRunCreatesTheFileWithItsHeaderOnly) {
  ListFolder f;
  ReplaceList list;
  ASSERT_TRUE(list.Load(f.files));
  list.Close();
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(f.folder.Read("VSSL.REP"), Header());
  EXPECT_EQ(Header(), "OLDCAT     ,NEWCAT     .\r\n");
}

TEST(ReplaceList, RewritesTheHeaderAndChecksOnlyThePeriod) {
  ListFolder f;
  std::string wrongComma = TestReplaceLine("soups", "Soups");
  wrongComma[11] = ';';
  wrongComma[24] = 'x';  // the line end is not looked at either
  // The first text is 24 characters plus CR LF, exactly one record, so the header can replace it
  // without moving the entries behind it.
  f.folder.Write("VSSL.REP",
                 "some text of my own here\r\n" + wrongComma + TestReplaceLine("X", ""));
  ReplaceList list;
  ASSERT_TRUE(list.Load(f.files));
  list.Close();
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(SlotText(list.Entry(2).oldName), "soups      ");
  EXPECT_EQ(SlotText(list.Entry(2).newName), "Soups      ");
  EXPECT_TRUE(IsBlank(list.Entry(3).newName));
  EXPECT_EQ(f.folder.Read("VSSL.REP"), Header() + wrongComma + TestReplaceLine("X", ""));
}

TEST(ReplaceList, APeriodOutOfPlaceIsDamageAfterTheHeaderWasWritten) {
  ListFolder f;
  std::string shifted = "soups     ,Soups      .\r\n";  // period in column 23
  // The six letters and 20 dashes fill record 1. The shifted line has only 25 bytes, so the line
  // after it is needed to complete record 2; alone it would be a short tail, which is ignored.
  f.folder.Write("VSSL.REP", "OLDCAT" + std::string(20, '-') + shifted + TestReplaceLine("A", "B"));
  ReplaceList list;
  EXPECT_FALSE(list.Load(f.files));
  list.Close();
  EXPECT_EQ(f.folder.Read("VSSL.REP").substr(0, 26), Header());
}

TEST(ReplaceList, ShortTailIsIgnoredAndOverwrittenByTheFirstAppend) {
  ListFolder f;
  // The tail has its period in place but lacks CR LF: 24 bytes of 26, so it is no record. The
  // append then starts at byte 52 and covers it whole.
  f.folder.Write("VSSL.REP", Header() + TestReplaceLine("A", "B") + "Oriental   ,Chinese    .");
  ReplaceList list;
  ASSERT_TRUE(list.Load(f.files));
  EXPECT_EQ(list.Count(), 2);
  list.Append(MakeSlot("Italian"), MakeSlot("Main dish"));
  // On disk at once, before the list is closed.
  EXPECT_EQ(f.folder.Read("VSSL.REP"),
            Header() + TestReplaceLine("A", "B") + TestReplaceLine("Italian", "Main dish"));
  list.Append(MakeSlot("Italian"), BlankSlot());
  EXPECT_EQ(list.Count(), 4);
  list.Close();
  EXPECT_EQ(f.folder.Read("VSSL.REP"), Header() + TestReplaceLine("A", "B") +
                                           TestReplaceLine("Italian", "Main dish") +
                                           TestReplaceLine("Italian", ""));
}

TEST(ReplaceList, AWriteProtectedFileIsRefusedAndKept) {
  ListFolder f;
  f.folder.Write("VSSL.REP", Header() + TestReplaceLine("A", "B"));
  f.folder.SetMode("VSSL.REP", 0444);
  ReplaceList list;
  try {
    list.Load(f.files);
    FAIL() << "a write-protected list was loaded";
  } catch (const TrappedError& e) {
    EXPECT_EQ(e.code, 70);
  }
  EXPECT_EQ(f.folder.Read("VSSL.REP"), Header() + TestReplaceLine("A", "B"));
  EXPECT_EQ(f.folder.Mode("VSSL.REP"), 0444u);
}

TEST(ReplaceList, HoldsTwentyFiveHundredEntriesHeaderIncluded) {
  ListFolder f;
  f.folder.Write("VSSL.REP", Header() + Lines(2, 2500));
  ReplaceList list;
  ASSERT_TRUE(list.Load(f.files));
  EXPECT_EQ(list.Count(), 2500);
  try {
    list.Append(MakeSlot("One"), MakeSlot("Too many"));
    FAIL() << "entry 2501 was appended";
  } catch (const TrappedError& e) {
    EXPECT_EQ(e.code, 9);
  }
  list.Close();
  EXPECT_EQ(f.folder.Read("VSSL.REP").size(), 2500u * 26);

  f.folder.Write("VSSL.REP", Header() + Lines(2, 2501));
  ReplaceList tooLong;
  try {
    tooLong.Load(f.files);
    FAIL() << "2501 records were loaded";
  } catch (const TrappedError& e) {
    EXPECT_EQ(e.code, 9);
  }
}

// One record: a count byte, then 11 bytes of blank-padded text. Longer text would lengthen the
// record and shift those after it. The count is given separately so that it can disagree with the
// text.
std::string CategoryRecordBytes(int length, const std::string& text) {
  std::string r(12, ' ');
  r[0] = char(length);
  r.replace(1, text.size(), text);
  return r;
}

CategoryTable LoadTable(ListFolder& f, const std::string& bytes) {
  f.folder.MakeFolder("DB");
  f.folder.Write("DB/CATFILE.MME", bytes);
  auto file = OpenCategoryFile(f.files, "DB/");
  CategoryTable table;
  table.Load(*file);
  return table;
}

TEST(CategoryTable, EndsAtTheFirstEmptyRecordAndTakesTheCountedBytes) {
  ListFolder f;
  // The count of 0 ends the table although Pork stands behind it, and Oriental after it is not
  // reached.
  CategoryTable table =
      LoadTable(f, CategoryRecordBytes(5, "Soups") + CategoryRecordBytes(0, "Pork") +
                       CategoryRecordBytes(7, "Oriental"));
  EXPECT_EQ(table.Count(), 1);
  // A count of 4 cuts the text to None; a count of 20 exceeds the field, so just its 11 bytes are
  // taken.
  table =
      LoadTable(f, CategoryRecordBytes(4, "NonexyzABCD") + CategoryRecordBytes(20, "Main dish"));
  ASSERT_EQ(table.Count(), 2);
  EXPECT_EQ(SlotText(table.Entry(1)), "None       ");
  EXPECT_EQ(SlotText(table.Entry(2)), "Main dish  ");
}

TEST(CategoryTable, AMissingFileIsCreatedEmpty) {
  ListFolder f;
  f.folder.MakeFolder("DB");
  auto file = OpenCategoryFile(f.files, "DB/");
  CategoryTable table;
  table.Load(*file);
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(f.folder.Read("DB/CATFILE.MME"), "");
}

TEST(CategoryTable, HoldsTwentyFiveHundredNamesAndForgetsTheLastFolders) {
  ListFolder f;
  std::string names;
  for (int n = 1; n <= 2500; ++n) names += CategoryRecordBytes(5, "C" + std::to_string(n % 10000));
  CategoryTable table = LoadTable(f, names);
  EXPECT_EQ(table.Count(), 2500);
  EXPECT_TRUE(table.Contains(MakeSlot("C2500")));

  // Twelve records of 12 bytes, C1 to C12, so C13 is the first name that must be gone.
  table = LoadTable(f, names.substr(0, 12 * 12));
  EXPECT_EQ(table.Count(), 12);
  EXPECT_FALSE(table.Contains(MakeSlot("C13"))) << "entries of the last folder are gone";
  EXPECT_EQ(table.LastCaseMatch(MakeSlot("c13")), 0);

  try {
    LoadTable(f, names + CategoryRecordBytes(4, "More"));
    FAIL() << "2501 names were loaded";
  } catch (const TrappedError& e) {
    EXPECT_EQ(e.code, 9);
  }
}

}  // namespace
