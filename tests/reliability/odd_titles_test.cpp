// Titles made only of blanks, only of "&" and "and", or only of filter characters, some with a
// length byte past the title field: the programs finish, no recipe is lost or doubled, and every
// rewritten title and list line keeps its columns.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clean_title.h"
#include "gmlw_profile.h"
#include "list_lines.h"
#include "recipe_data.h"
#include "recipe_files.h"
#include "tndr_profile.h"
#include "vssl_profile.h"
#include "whole_run.h"

namespace {

// Record 1 is the header, so the recipe at index i of the vector starts at byte (i + 1) * 634.
constexpr size_t kRecord = 634;

// The callers choose the count so that the pieces fill the 60 bytes of the field: 15 times "and "
// or 10 times "And & ".
std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The tests tell recipes apart by their place here, as several titles look alike once cleaned or
// padded. There are 23, and the counts expected below are taken from the vector's size.
std::vector<TestRecipe> OddRecipes() {
  return {{""},
          {" "},
          {std::string(60, ' ')},
          {std::string(60, ' '), {}, 0, 200},  // a length byte past the field: all 60 count
          {"junk after no title", {}, 0, 0},
          {"&"},
          {std::string(60, '&')},
          {Repeat("& ", 30)},
          {" & "},
          {"and"},
          {"AND"},
          {Repeat("and ", 15)},
          {Repeat("And & ", 10)},
          {"&and&and&"},
          {" and & AND & and "},
          {"___"},
          {Repeat("{}", 30)},
          {"\"_{}\""},
          {std::string(60, '~')},
          {Repeat("_ ", 30)},
          // Line ends cannot stand inside a line of a list or work file.
          {"Soup\r\nStew"},
          {"\n"},
          {"A\rB\n"}};
}

// Each CR or LF becomes one blank, so the length stays and the columns after it do not move: CR LF
// in "Soup\r\nStew" gives two blanks.
std::string BlankLineEnds(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

// The title a recipe shows: the counted part of its field, all 60 bytes past 60.
std::string StoredTitle(const TestRecipe& r) {
  std::string field = r.title.substr(0, 60);
  field.resize(60, '\0');
  // A negative titleLength stands for the title's own length. A given one is cut to 60, so 200
  // counts the whole field, and 0 hides the text that stands in it.
  size_t length = r.titleLength < 0 ? std::min<size_t>(r.title.size(), 60)
                                    : std::min<size_t>(size_t(r.titleLength), 60);
  return field.substr(0, length);
}

// As a list shows a title: line ends blanked, padded to 60 columns.
std::string Padded(std::string text) {
  text = BlankLineEnds(text);
  text.resize(60, ' ');
  return text;
}

// Records count from 1, the header being the first. The caller must have checked that the index
// reaches to the end of record k, as the copy does not.
IndexRecord RecordAt(const std::string& index, size_t k) {
  IndexRecord record;
  std::copy_n(index.begin() + long((k - 1) * kRecord), kRecord, record.bytes.begin());
  return record;
}

// The lines after the first skip lines, each in the list layout, with the titles as shown.
std::vector<ListLine> ListedLines(const std::string& text, size_t skip) {
  std::vector<ListLine> lines;
  std::vector<std::string> all = TextLines(text);
  for (size_t i = skip; i < all.size(); ++i) {
    std::string why;
    auto line = ParseListLine(all[i], &why);
    // A line that does not parse is reported and left out, so the result is shorter and the
    // callers' size checks stop before they pair the wrong lines.
    EXPECT_TRUE(line) << "line " << i + 1 << ": " << why << "\n" << all[i];
    if (line) lines.push_back(*line);
  }
  return lines;
}

// The options are the answers in the order of the settings file; the test reads the same entries 2
// to 6 to set up CleanTitle.
struct SortCase {
  const char* name;
  std::vector<std::string> options;
};

TEST(OddTitles, TndrCleansEveryTitleIntoItsFieldAndLosesNoRecipe) {
  const SortCase cases[] = {
      {"ampersand to And, tilde to comma", {"Y", "Y", "Y", "N", "Y", "Y", "_{}\""}},
      {"and to ampersand, & and ~ filtered", {"Y", "Y", "N", "Y", "N", "Y", "_{}\"&~"}},
  };
  const std::vector<TestRecipe> recipes = OddRecipes();
  const std::string old = reliability::IndexBytes(recipes);
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(TndrProfile());
    run.folder.Write("INDEX.MME", old);
    run.folder.Write("TNDR.PRM", SettingsText(c.options, ".\\", {".\\"}));
    StartProcessing(run.terminal);
    ASSERT_EQ(run.Run(), 0) << FrameText(run.terminal.LastFrame());
    TitleCleanOptions clean{c.options[2] == "Y", c.options[3] == "Y", c.options[4] == "Y",
                            c.options[5] == "Y", c.options[6]};

    // Each old record by everything after its title, which the sort does not touch.
    std::map<std::string, size_t> byTail;
    // The tail starts at byte 61, after the length byte and the 60 title bytes. Tails must differ
    // between recipes: with two alike, the later would replace the earlier in the map.
    for (size_t i = 0; i < recipes.size(); ++i)
      byTail[old.substr((i + 1) * kRecord + 61, kRecord - 61)] = i;
    std::string index = run.folder.Read("INDEX.MME");
    ASSERT_EQ(index.size(), old.size());
    EXPECT_EQ(index.substr(0, kRecord), old.substr(0, kRecord));
    // With the size unchanged, each record known and none seen twice, no recipe can be missing.
    std::vector<bool> seen(recipes.size());
    std::vector<std::string> cleaned;
    for (size_t k = 2; k <= recipes.size() + 1; ++k) {
      IndexRecord r = RecordAt(index, k);
      std::string title(r.TitleText());
      size_t length = size_t(r.TitleLength());
      // Must stop the test here: past 60, the subtraction in the next check would wrap round to a
      // huge size.
      ASSERT_LE(length, 60u) << "record " << k;
      EXPECT_EQ(title.substr(length), std::string(60 - length, ' ')) << "record " << k;
      // The test for length 0 comes first, since an empty title has no last character to look at.
      EXPECT_TRUE(length == 0 || (title[0] != ' ' && title[length - 1] != ' ')) << title;
      auto found = byTail.find(index.substr((k - 1) * kRecord + 61, kRecord - 61));
      ASSERT_NE(found, byTail.end()) << "record " << k << " is no old record";
      EXPECT_FALSE(seen[found->second]) << "record " << k << " written twice";
      seen[found->second] = true;
      // Line ends are blanked after the cleaning and before the trim, so one at the end of a title
      // goes away with the trailing blanks.
      std::string want = BlankLineEnds(CleanTitle(StoredTitle(recipes[found->second]), clean));
      // For a title of blanks only, find_last_not_of gives npos, and npos + 1 is 0, which leaves
      // the title empty.
      want.resize(want.find_last_not_of(' ') + 1);
      EXPECT_EQ(title.substr(0, length), want);
      cleaned.push_back(title.substr(0, length));
    }

    // Three lines come before the first recipe: heading, dashes and a blank line. Recipe i
    // therefore stands in line i + 4.
    std::vector<ListLine> listed = ListedLines(run.folder.Read("TITLES.TXT"), 3);
    ASSERT_EQ(listed.size(), recipes.size());
    for (size_t i = 0; i < listed.size(); ++i) {
      // The list has to follow the order of the rewritten index, with numbers running from 1, also
      // where several titles are empty.
      EXPECT_EQ(listed[i].title, Padded(cleaned[i])) << "line " << i + 4;
      EXPECT_EQ(listed[i].number, long(i + 1));
      EXPECT_EQ(listed[i].folder, ".\\");
    }
  }
}

TEST(OddTitles, GmlwGroupsEmptyAndFoldedKeysAndKeepsTheListColumns) {
  const std::vector<TestRecipe> recipes = OddRecipes();
  ProgramRun run(GmlwProfile());
  run.folder.Write("INDEX.MME", reliability::IndexBytes(recipes));
  run.folder.Write("GMLW.PRM", SettingsText({"Y", "Y", "Y", "Y", "Y", "Y"}, ".\\", {".\\"}));
  StartProcessing(run.terminal);
  ASSERT_EQ(run.Run(), 0) << FrameText(run.terminal.LastFrame());

  // Keyed by recipe number, as the list may put the recipes in another order. The lists must show
  // the stored title, not the folded key it is grouped by.
  std::map<long long, std::string> shown;
  for (size_t i = 0; i < recipes.size(); ++i) shown[long(i + 1)] = Padded(StoredTitle(recipes[i]));

  std::vector<std::string> dupes = TextLines(run.folder.Read("DUPES.TXT"));
  // The 14 lines of the head and the total at least; the loop and dupes.back() below rely on it.
  ASSERT_GE(dupes.size(), 15u);
  int members = 0, groups = 0, inGroup = 0;
  // The last line is the total and no member, hence i + 1.
  for (size_t i = 14; i + 1 < dupes.size(); ++i) {
    if (dupes[i] == " ") {
      EXPECT_GE(inGroup, 2) << "line " << i + 1;
      ++groups;
      inGroup = 0;
      continue;
    }
    std::string why;
    auto line = ParseListLine(dupes[i], &why);
    ASSERT_TRUE(line) << "line " << i + 1 << ": " << why << "\n" << dupes[i];
    // A number that no recipe has makes the map return an empty string, which cannot equal a title
    // of 60 columns, so it fails here too.
    EXPECT_EQ(line->title, shown[line->number]);
    ++members;
    ++inGroup;
  }
  EXPECT_EQ(inGroup, 0) << "the last group has no closing line";
  EXPECT_GT(groups, 0);
  // Each group counts one less than its members: groups of 3 and 2 give 5 - 2 = 3.
  EXPECT_EQ(dupes.back(), std::to_string(members - groups) + " potential duplicates found");

  // Eight option lines, then a blank line, heading, dashes and another blank line make 12.
  std::vector<ListLine> listed = ListedLines(run.folder.Read("TITLES.TXT"), 12);
  ASSERT_EQ(listed.size(), recipes.size());
  for (const ListLine& line : listed) EXPECT_EQ(line.title, shown[line.number]);
}

TEST(OddTitles, VsslListsEveryTitleInItsColumns) {
  std::vector<TestRecipe> recipes = OddRecipes();
  // Every other recipe has a gap to close, the others no category at all; a category name may
  // hold line ends too.
  for (size_t i = 0; i < recipes.size(); i += 2) recipes[i].categories = {"", "Beef"};
  // The last index, 22, is even, so this replaces a "Beef" set by the loop and the number of
  // recipes with a gap stays 12.
  recipes[recipes.size() - 1].categories = {"", "Be\r\nef"};
  ProgramRun run(VsslProfile());
  run.folder.Write("INDEX.MME", reliability::IndexBytes(recipes));
  run.folder.Write("VSSL.PRM", SettingsText({"Y", "Y", "N", "N", "N", "N", "N"}, ".\\", {".\\"}));
  StartProcessing(run.terminal);
  ASSERT_EQ(run.Run(), 0) << FrameText(run.terminal.LastFrame());

  std::vector<std::string> zapped, unlisted;
  const std::string blank(11, ' ');
  for (size_t i = 0; i < recipes.size(); ++i) {
    std::string line = Padded(StoredTitle(recipes[i])) + " " + ListNumber(long(i + 1)) + " .\\";
    if (recipes[i].categories.empty()) {
      unlisted.push_back(line);
      continue;
    }
    // Slot 1 of the recipe is empty and the name sits in the second. "Be\r\nef" is expected as
    // "Be", two blanks and "ef", then padded to 11.
    std::string name = BlankLineEnds(recipes[i].categories[1]);
    name.resize(11, ' ');
    zapped.push_back(line);
    zapped.push_back("Old Categories: " + blank + "," + name + "," + blank + "," + blank + "," +
                     blank);
    zapped.push_back("New Categories: " + name + "," + blank + "," + blank + "," + blank + "," +
                     blank);
    zapped.push_back("");
  }
  std::vector<std::string> cat = TextLines(run.folder.Read("CAT.TXT"));
  // 13 lines of head, four for each of the 12 zapped recipes, then a blank line and the total: 63.
  // The iterator ranges below need this to hold.
  ASSERT_EQ(cat.size(), 13 + zapped.size() + 2);
  EXPECT_EQ(std::vector<std::string>(cat.begin() + 13, cat.end() - 2), zapped);
  EXPECT_EQ(cat.back(),
            std::to_string(zapped.size() / 4) + " recipes had their categories zapped.");
  std::vector<std::string> nocat = TextLines(run.folder.Read("NOCAT.TXT"));
  // Six lines of head, one for each of the 11 recipes without a category, a blank line and the
  // total: 19.
  ASSERT_EQ(nocat.size(), 6 + unlisted.size() + 2);
  EXPECT_EQ(std::vector<std::string>(nocat.begin() + 6, nocat.end() - 2), unlisted);
  EXPECT_EQ(nocat.back(), std::to_string(unlisted.size()) + " recipes have no categories.");
}

}  // namespace
