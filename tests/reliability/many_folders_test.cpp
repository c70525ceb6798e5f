// All 90 database slots in use, on every page of the path screen: each program checks and visits
// every folder, and its lists name each folder in the database column.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gmlw_profile.h"
#include "list_lines.h"
#include "recipe_data.h"
#include "tndr_profile.h"
#include "vssl_profile.h"
#include "whole_run.h"

namespace {

using reliability::IndexBytes;

// The totals written out in the tests (90 zapped, 89 duplicates, 180 titles) follow from this
// number and must change with it.
constexpr int kFolders = 90;

// Two digits make the text order of titles and folders the same as their number order, up to 99.
std::string Two(int f) {
  return (f < 10 ? "0" : "") + std::to_string(f);
}
// As the settings file holds it, and as the folder is named on the disk.
std::string FolderPath(int f) {
  // Upper case and backslashes here, lower case and slashes in FolderOnDisk: a run finds the
  // indexes only if it matches names without regard to case.
  return "RECIPES\\FAMILY_COLLECTION_" + Two(f) + "\\";
}
std::string FolderOnDisk(int f) {
  return "recipes/family_collection_" + Two(f);
}

std::vector<std::string> AllFolders() {
  std::vector<std::string> folders;
  for (int f = 1; f <= kFolders; ++f) folders.push_back(FolderPath(f));
  return folders;
}

// Lines sorted as the work file sorts them: by key, title, number field, folder.
struct Listed {
  // The key is the title in upper case, as the tests fill it in; the title keeps its own letters
  // for the printed line.
  std::string key, title;
  long long number;
  std::string folder;
};
void SortListed(std::vector<Listed>& lines) {
  std::sort(lines.begin(), lines.end(), [](const Listed& a, const Listed& b) {
    // Numbers are compared as the lists print them, not by value. In these tests equal titles also
    // have equal numbers, so the folder decides among the Soups.
    std::string na = ListNumber(a.number), nb = ListNumber(b.number);
    if (a.key != b.key) return a.key < b.key;
    if (a.title != b.title) return a.title < b.title;
    if (na != nb) return na < nb;
    return a.folder < b.folder;
  });
}

// Each folder gives one recipe to each list: Soup has an empty slot before Beef, which the run
// closes, and Plain has no category at all.
TEST(ManyFolders, VsslRepairsAndListsEveryFolder) {
  ProgramRun run(VsslProfile());
  for (int f = 1; f <= kFolders; ++f)
    run.folder.Write(FolderOnDisk(f) + "/INDEX.MME",
                     IndexBytes({{"Soup " + Two(f), {"", "Beef"}}, {"Plain", {}}}));
  run.folder.Write("VSSL.PRM",
                   SettingsText({"Y", "Y", "N", "N", "N", "N", "N"}, ".\\", AllFolders()));
  StartProcessing(run.terminal);
  ASSERT_EQ(run.Run(), 0) << FrameText(run.terminal.LastFrame());

  // The five answers are the last five options of the settings below the first two, all N here;
  // the gap is closed even so.
  std::vector<std::string> cat = CatHead("NNNNN");
  std::vector<std::string> nocat = NocatHead();
  const std::string blank(11, ' ');
  // Both lists follow the order of the folders in the settings, so the expected lines are built in
  // this loop without a sort.
  for (int f = 1; f <= kFolders; ++f) {
    cat.push_back(ListLineOf("Soup " + Two(f), 1, FolderPath(f)));
    cat.push_back("Old Categories: " + blank + ",Beef       ," + blank + "," + blank + "," + blank);
    cat.push_back("New Categories: Beef       ," + blank + "," + blank + "," + blank + "," + blank);
    cat.push_back("");
    nocat.push_back(ListLineOf("Plain", 2, FolderPath(f)));
    SCOPED_TRACE(FolderPath(f));
    EXPECT_EQ(run.folder.Read(FolderOnDisk(f) + "/INDEX.MME"),
              IndexBytes({{"Soup " + Two(f), {"Beef"}}, {"Plain", {}}}));
    // The backup must hold the index as it was before the run, with the gap still in slot 1.
    EXPECT_EQ(run.folder.Read(FolderOnDisk(f) + "/INDEX.BAK"),
              IndexBytes({{"Soup " + Two(f), {"", "Beef"}}, {"Plain", {}}}));
  }
  cat.insert(cat.end(), {"", "90 recipes had their categories zapped."});
  nocat.insert(nocat.end(), {"", "90 recipes have no categories."});
  EXPECT_EQ(run.folder.Read("CAT.TXT"), CrLfText(cat));
  EXPECT_EQ(run.folder.Read("NOCAT.TXT"), CrLfText(nocat));
}

TEST(ManyFolders, TndrSortsEveryFolderAndListsThemAll) {
  ProgramRun run(TndrProfile());
  for (int f = 1; f <= kFolders; ++f)
    run.folder.Write(FolderOnDisk(f) + "/INDEX.MME", IndexBytes({{"stew " + Two(f)}, {"Soup"}}));
  run.folder.Write("TNDR.PRM",
                   SettingsText({"Y", "Y", "N", "N", "N", "N", ""}, ".\\", AllFolders()));
  StartProcessing(run.terminal);
  ASSERT_EQ(run.Run(), 0) << FrameText(run.terminal.LastFrame());

  std::vector<Listed> listed;
  for (int f = 1; f <= kFolders; ++f) {
    // Record 3 moves to record 2 and the other way round, each with its own tail and its title
    // written blank-padded.
    std::string old = IndexBytes({{"stew " + Two(f)}, {"Soup"}});
    // Record 2 starts at byte 634, after the header record. One length byte and the seven letters
    // of a title such as "stew 01" come first, which leaves 53 of the 60 title bytes to blank.
    old.replace(634 + 1 + 7, 53, std::string(53, ' '));
    // The same for record 3, where Soup takes four bytes and leaves 56.
    old.replace(2 * 634 + 1 + 4, 56, std::string(56, ' '));
    // The header record stays in front; the two recipe records change places whole.
    std::string sorted = old.substr(0, 634) + old.substr(2 * 634, 634) + old.substr(634, 634);
    EXPECT_EQ(run.folder.Read(FolderOnDisk(f) + "/INDEX.MME"), sorted) << FolderPath(f);
    // The list is expected to show the numbers after the sort: Soup was recipe 2 and is now 1.
    listed.push_back({"SOUP", "Soup", 1, FolderPath(f)});
    listed.push_back({"STEW " + Two(f), "stew " + Two(f), 2, FolderPath(f)});
  }
  SortListed(listed);
  std::vector<std::string> list = {kListHeading, kListDashes, ""};
  for (const Listed& l : listed) list.push_back(ListLineOf(l.title, l.number, l.folder));
  EXPECT_EQ(run.folder.Read("TITLES.TXT"), CrLfText(list));
}

TEST(ManyFolders, GmlwGroupsTitlesAcrossEveryFolder) {
  ProgramRun run(GmlwProfile());
  for (int f = 1; f <= kFolders; ++f)
    run.folder.Write(FolderOnDisk(f) + "/INDEX.MME", IndexBytes({{"Soup"}, {"Stew " + Two(f)}}));
  run.folder.Write("GMLW.PRM", SettingsText({"Y", "Y", "N", "N", "N", "N"}, ".\\", AllFolders()));
  StartProcessing(run.terminal);
  ASSERT_EQ(run.Run(), 0) << FrameText(run.terminal.LastFrame());

  std::vector<Listed> listed;
  for (int f = 1; f <= kFolders; ++f) {
    listed.push_back({"SOUP", "Soup", 1, FolderPath(f)});
    listed.push_back({"STEW " + Two(f), "Stew " + Two(f), 2, FolderPath(f)});
  }
  SortListed(listed);
  std::vector<std::string> options = GmlwOptionLines(false);
  std::vector<std::string> dupes = DupesHead("exact", false);
  std::vector<std::string> list = options;
  list.insert(list.end(), {"", kListHeading, kListDashes, ""});
  for (const Listed& l : listed) {
    list.push_back(ListLineOf(l.title, l.number, l.folder));
    // The 90 Soups form the single group. Every Stew title has its own number, so none of them
    // belongs in the duplicates list.
    if (l.key == "SOUP") dupes.push_back(ListLineOf(l.title, l.number, l.folder));
  }
  // One blank line closes the group, and its first member is not counted as a duplicate: 90 - 1 =
  // 89.
  dupes.insert(dupes.end(), {" ", "89 potential duplicates found"});
  EXPECT_EQ(run.folder.Read("DUPES.TXT"), CrLfText(dupes));
  EXPECT_EQ(run.folder.Read("TITLES.TXT"), CrLfText(list));
  // Two titles in each of 90 folders make 180, and 89 / 180 is 49.44 percent.
  EXPECT_NE(FrameText(run.terminal.LastFrame()).find("89 out of 180 Titles (i.e.: 49.44 %)"),
            std::string::npos)
      << FrameText(run.terminal.LastFrame());
}

}  // namespace
