/*
 * Pins down the byte layout of index and category records, the order in which databases are
 * visited, and the reading of index files. The record tests either plant raw bytes and read them
 * through the accessors, or write through the setters and look at the bytes. Length bytes are
 * deliberately set larger than their fields, because the text accessors have to cap them. The
 * visiting and file tests work on temporary folders through HostFileSystem, so paths with
 * backslashes are resolved against real directories.
 */
#include "recipe_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_file_system.h"
#include "recipe_index.h"
#include "run_state.h"
#include "temp_folder.h"

namespace {

// Byte 0 takes the length and bytes 1 to 60 the title, filled up with blanks. The two are set
// independently so that a length can disagree with its text.
IndexRecord RecordWith(int titleLength, const std::string& titleField) {
  IndexRecord r;
  r.bytes[0] = static_cast<unsigned char>(titleLength);
  for (size_t i = 0; i < 60; ++i) r.bytes[1 + i] = i < titleField.size() ? titleField[i] : ' ';
  return r;
}

}  // namespace

TEST(IndexRecord, TitleIsTheCountedPartOfItsFieldAndNeverMoreThanSixty) {
  const std::string field = " Apple Pie " + std::string(40, 'x') + "123456789";  // 60 bytes
  struct Case {
    int length;
    std::string title;
  } cases[] = {{0, ""}, {1, " "}, {11, " Apple Pie "}, {60, field}, {61, field}, {255, field}};
  for (const Case& c : cases) {
    IndexRecord r = RecordWith(c.length, field);
    // The raw length comes back uncapped, such as 255, while RecipeTitle stops at the 60 bytes of
    // the field and does not run on into the categories.
    EXPECT_EQ(r.TitleLength(), c.length);
    EXPECT_EQ(r.TitleText(), field);
    EXPECT_EQ(r.RecipeTitle(), c.title) << "length " << c.length;
  }
}

TEST(IndexRecord, CategorySlotsSitTwelveBytesApartAndNeverGiveMoreThanEleven) {
  IndexRecord r;
  struct Slot {
    int length;
    std::string name, text;
  } slots[] = {{0, "Unused     ", ""},
               {4, "Main dish  ", "Main"},
               {11, "Vegetarians", "Vegetarians"},
               {12, "Breads-Rols", "Breads-Rols"},
               {200, "Desserts   ", "Desserts   "}};
  for (int i = 0; i < kCategorySlots; ++i) {
    // Slot i has its length at 61 + 12i and its eleven characters right after it. Slot 4 thus
    // covers bytes 109 to 120 and ends just before the deletion mark at 121.
    r.bytes[size_t(61 + 12 * i)] = static_cast<unsigned char>(slots[i].length);
    for (size_t j = 0; j < 11; ++j) r.bytes[size_t(62 + 12 * i) + j] = slots[i].name[j];
  }
  for (int i = 0; i < kCategorySlots; ++i) {
    EXPECT_EQ(r.CategoryLength(i), slots[i].length);
    EXPECT_EQ(r.CategoryName(i), slots[i].name);
    EXPECT_EQ(r.CategoryText(i), slots[i].text) << "slot " << i;
  }
}

TEST(IndexRecord, DeletionMarkIsSignedLittleEndianAndFlagsFromThirtyThousand) {
  struct Case {
    int low, high, value;
    bool flagged;
  } cases[] = {{0, 0, 0, false},        {47, 117, 29999, false}, {48, 117, 30000, true},
               {255, 127, 32767, true}, {0, 128, -32768, false}, {255, 255, -1, false},
               {49, 117, 30001, true}};
  for (const Case& c : cases) {
    IndexRecord r;
    // The low byte comes first: 48 + 117 * 256 = 30000, the first flagged value. A high byte of
    // 128 or more makes the number negative, so it is not flagged.
    r.bytes[121] = static_cast<unsigned char>(c.low);
    r.bytes[122] = static_cast<unsigned char>(c.high);
    EXPECT_EQ(r.DeletionMark(), c.value) << c.low << "," << c.high;
    EXPECT_EQ(r.IsFlaggedForDeletion(), c.flagged) << c.value;
  }
}

TEST(IndexRecord, WrittenFieldsArePaddedAndCountWithoutTrailingBlanksLeavingTheRest) {
  IndexRecord r;
  std::string before = SaltRecord(7);
  // The record starts out filled, so a setter that touches bytes outside its own field is noticed.
  std::copy(before.begin(), before.end(), r.bytes.begin());
  struct TitleCase {
    std::string title, field;
    int length;
  } titles[] = {{"Apple Pie", "Apple Pie" + std::string(51, ' '), 9},
                {"  Pie  ", "  Pie" + std::string(55, ' '), 5},
                {"", std::string(60, ' '), 0},
                {std::string(70, 'z'), std::string(60, 'z'), 60}};
  for (const TitleCase& c : titles) {
    // Leading blanks count and trailing ones do not: "  Pie  " gives 5. A title of 70 characters
    // is cut to 60, and an empty one blanks the whole field.
    r.SetTitle(c.title);
    EXPECT_EQ(r.TitleText(), c.field);
    EXPECT_EQ(r.TitleLength(), c.length) << c.title;
  }
  r.SetCategory(2, "Soups");
  EXPECT_EQ(r.CategoryName(2), "Soups      ");
  EXPECT_EQ(r.CategoryLength(2), 5);
  r.SetCategory(4, "   ");
  EXPECT_EQ(r.CategoryName(4), std::string(11, ' '));
  EXPECT_EQ(r.CategoryLength(4), 0);
  // Everything outside the title, slot 2 and slot 4 is as it was.
  for (size_t i = 61; i < kIndexRecordSize; ++i) {
    // Slot 2 starts at 61 + 24 = 85 and slot 4 at 61 + 48 = 109, each twelve bytes long including
    // its length byte.
    bool written = (i >= 85 && i < 97) || (i >= 109 && i < 121);
    if (!written) {
      // The cast to char matters where char is signed: a byte of 200 would otherwise be compared
      // with -56.
      EXPECT_EQ(char(r.bytes[i]), before[i]) << "offset " << i;
    }
  }
  EXPECT_EQ(RecipeNumber(2), 1);
}

TEST(CategoryRecord, NameIsTheCountedPartOfElevenBytes) {
  struct Case {
    int length;
    std::string name;
  } cases[] = {{0, ""}, {5, "Soups"}, {11, "Soups & Sta"}, {12, "Soups & Sta"}};
  for (const Case& c : cases) {
    CategoryRecord r;
    r.bytes[0] = static_cast<unsigned char>(c.length);
    // The text has 13 characters but only the first 11 are copied, so a length of 12 must still
    // give "Soups & Sta".
    const std::string text = "Soups & Stark";
    for (size_t i = 0; i < 11; ++i) r.bytes[1 + i] = text[i];
    EXPECT_EQ(r.Name(), c.name) << c.length;
  }
}

// Every entry the path check accepted is processed, whatever its first character; one folder
// under two texts is processed once.
TEST(VisitingRule, WalksPagesThenRowsAndVisitsEveryFolderOnce) {
  TempFolder t;
  t.MakeFolder("cur/db");
  t.MakeFolder("up");
  t.MakeFolder("cur/2024");
  // The current folder is cur, which makes "..\\UP\\" the folder beside it and "DB\\" the one
  // inside it.
  HostFileSystem files(t.PathOf("cur"));
  PathGrid grid;
  // The slots are filled out of order, so the visiting order can come only from page and row.
  grid.At(3, 1) = "D:\\LAST\\";
  grid.At(1, 2) = "..\\UP\\";
  grid.At(1, 10) = ".\\INDEX.MME";
  grid.At(1, 1) = "C:\\MM\\";
  grid.At(2, 3) = "DB\\";
  grid.At(2, 4) = " 2024\\";
  grid.At(2, 5) = "./INDEX.MME";  // the current folder once more
  grid.At(2, 6) = ".\\DB\\";      // and DB
  // This is not the folder of page 2, row 4: the leading blank there belongs to the name, so both
  // are visited.
  grid.At(9, 10) = "2024\\";
  std::vector<std::string> seen;
  VisitDatabases(files, grid, [&](const std::string& folder, int page, int row) {
    seen.push_back(folder + " " + std::to_string(page) + "," + std::to_string(row));
  });
  // Seven of the nine entries remain. Page 2, row 5 names the current folder already visited from
  // page 1, row 10, and page 2, row 6 is DB again.
  EXPECT_EQ(seen, (std::vector<std::string>{"C:\\MM\\ 1,1", "..\\UP\\ 1,2", ".\\ 1,10", "DB\\ 2,3",
                                            " 2024\\ 2,4", "D:\\LAST\\ 3,1", "2024\\ 9,10"}));
  EXPECT_EQ(grid.At(1, 10), ".\\") << "the change stays for the rest of the run";
  EXPECT_FALSE(IsProcessedEntry(""));
}

TEST(IndexFile, CountsWholeRecordsAndNeverHandsOutAPartialTail) {
  TempFolder folder;
  HostFileSystem files(folder.Path());
  // The sizes lie around multiples of the 634-byte record: 633 gives no record, 634 gives one, and
  // 634 * 3 + 633 still gives three.
  const size_t sizes[] = {0, 100, 633, 634, 634 * 2, 634 * 3 + 100, 634 * 3 + 633};
  for (size_t size : sizes) {
    std::string bytes;
    for (int k = 1; bytes.size() < size; ++k) bytes += SaltRecord(k);
    // Whole records are appended until the size is reached, then the surplus is cut off, which
    // leaves the partial tail.
    bytes.resize(size);
    folder.Write("DB/INDEX.MME", bytes);
    IndexFile index(files, "DB\\");
    std::uint64_t n = size / 634;
    ASSERT_EQ(index.RecordCount(), n) << size;
    IndexRecord r;
    // The loop goes one past the last whole record. The buffer still holds the previous record
    // then, so the zeros show that Read overwrites it even when there is nothing to hand out.
    for (std::uint64_t k = 1; k <= n + 1; ++k) {
      index.Read(k, r);
      std::string got(r.bytes.begin(), r.bytes.end());
      EXPECT_EQ(got, k <= n ? SaltRecord(int(k)) : std::string(634, '\0'))
          << "size " << size << ", record " << k;
    }
    index.Close();
  }
}

TEST(IndexFile, OpeningForWritingNeverCreatesOrCutsTheIndex) {
  TempFolder folder;
  HostFileSystem files(folder.Path());
  folder.MakeFolder("DB");
  try {
    IndexFile index(files, "DB\\", OpenMode::kReadWrite);
    ADD_FAILURE() << "a missing index was opened";
  } catch (const TrappedError& e) {
    // 53 is the code for a file that is not found, and the empty folder below shows that the
    // attempt left no new file behind.
    EXPECT_EQ(e.code, 53);
  }
  EXPECT_TRUE(folder.List("DB").empty());

  folder.Write("DB/INDEX.MME", SaltRecord(1) + SaltRecord(2));
  // Write and append modes usually create or cut a file. Here the two records must be counted in
  // each mode and be unchanged byte for byte at the end.
  for (OpenMode mode : {OpenMode::kWrite, OpenMode::kAppend, OpenMode::kReadWrite}) {
    IndexFile index(files, "DB\\", mode);
    EXPECT_EQ(index.RecordCount(), 2u);
    index.Close();
  }
  EXPECT_EQ(folder.Read("DB/INDEX.MME"), SaltRecord(1) + SaltRecord(2));
}
