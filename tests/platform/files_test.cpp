#include <gtest/gtest.h>

#include <cstring>

#include "host_file_system.h"
#include "record_file.h"
#include "temp_folder.h"
#include "text_file.h"

namespace {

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
  fs.Open("db\\index.bak", OpenMode::kWrite)->Close();
  EXPECT_EQ(t.List("db"), std::vector<std::string>{"INDEX.BAK"});
  fs.Open("DB\\INDEX.NEW", OpenMode::kWrite)->Close();
  EXPECT_EQ(CodeOf([&] { fs.Rename("DB\\INDEX.NEW", "DB\\index.bak"); }), 58);
  fs.Delete("db\\INDEX.BAK");
  fs.Rename("DB\\index.new", "DB\\index.mme");
  EXPECT_EQ(t.List("db"), std::vector<std::string>{"INDEX.MME"});
  EXPECT_EQ(CodeOf([&] { fs.Rename("DB\\INDEX.NEW", "DB\\X"); }), 53);
  EXPECT_EQ(CodeOf([&] { fs.Delete("DB\\INDEX.NEW"); }), 53);
  EXPECT_EQ(CodeOf([&] { fs.Open("DB\\MISSING", OpenMode::kRead); }), 53);
  EXPECT_EQ(CodeOf([&] { fs.Open("NODB\\NEW", OpenMode::kWrite); }), 76);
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
  t.Write("B.TXT", "a\r\nb\nc\rd\r\r\ne");
  TextReader r(fs.Open("B.TXT", OpenMode::kRead), 4);  // a tiny buffer crosses every boundary
  std::vector<std::string> lines;
  std::string line;
  while (r.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
  EXPECT_EQ(CodeOf([&] { r.ReadLineOrFail(); }), 62);
}

TEST(RecordFiles, ReadByNumberSequentiallyOrNotAndZeroFillPastTheEnd) {
  TempFolder t;
  std::string bytes;
  for (int k = 1; k <= 10; ++k) bytes += std::string(8, char('a' + k - 1));
  bytes += "xyz";  // a partial tail
  t.Write("R.DAT", bytes);
  HostFileSystem fs(t.Path());
  RecordFile f(fs.Open("R.DAT", OpenMode::kRead), 8, 24);
  EXPECT_EQ(f.RecordCount(), 10u);
  char rec[8];
  for (int k : {2, 3, 4, 5, 9, 1, 10, 6}) {
    EXPECT_EQ(f.Read(std::uint64_t(k), rec), 8u);
    EXPECT_EQ(std::string(rec, 8), std::string(8, char('a' + k - 1))) << k;
  }
  EXPECT_EQ(f.Read(11, rec), 3u);
  EXPECT_EQ(std::string(rec, 8), std::string("xyz\0\0\0\0\0", 8));
  EXPECT_EQ(f.Read(12, rec), 0u);
  EXPECT_EQ(std::string(rec, 8), std::string(8, '\0'));
}

TEST(RecordFiles, WritesLandAtTheirNumbers) {
  TempFolder t;
  HostFileSystem fs(t.Path());
  RecordFile f(fs.Open("W.DAT", OpenMode::kReadWrite), 4, 8);
  for (int k : {1, 2, 3, 7, 4}) f.Write(std::uint64_t(k), std::string(4, char('0' + k)).data());
  EXPECT_EQ(f.RecordCount(), 7u);
  char rec[4];
  f.Read(3, rec);
  EXPECT_EQ(std::string(rec, 4), "3333");
  f.Close();
  EXPECT_EQ(t.Read("W.DAT"), "1111222233334444" + std::string(8, '\0') + "7777");
}
