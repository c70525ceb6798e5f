// An index of 200,000 recipes whose titles are 60 bytes from 128 to 255 and whose five category
// slots are all full: each program runs to its end, and every list and every rewritten record
// is exactly what the layouts make of them, also for the recipe numbers past 99,999.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "gmlw_profile.h"
#include "list_lines.h"
#include "recipe_files.h"
#include "recipe_data.h"
#include "tndr_profile.h"
#include "vssl_profile.h"
#include "whole_run.h"

namespace {

constexpr int kRecipes = 200000;
// Recipe n past this number has the title of recipe n - kTwinsFrom: 10,000 pairs of twins.
constexpr int kTwinsFrom = 190000;
constexpr size_t kRecord = 634;
const std::string kFolder = "BIG\\";

using Slots = std::array<std::string, 5>;

std::string Title(int n) {
  int t = n > kTwinsFrom ? n - kTwinsFrom : n;
  // Three leading bytes tell the titles apart, in an order unlike the recipes' own.
  unsigned s = unsigned(t) * 7919u % (1u << 21);
  std::string title(60, ' ');
  title[0] = char(128 + (s >> 14));
  title[1] = char(128 + ((s >> 7) & 127));
  title[2] = char(128 + (s & 127));
  for (int j = 3; j < 60; ++j) title[j] = char(128 + (t * 131 + j * 37) % 128);
  return title;
}

std::string TableName(int k) {
  return std::string("CATEGORY") + char('A' + k) + "\xE9\xE8";
}

// Every slot full: five table names, one of them in lower case for every 13th recipe, the
// first one again in slot 5 for every 7th, and five names the table does not hold for every
// 11th.
Slots SlotsBefore(int n) {
  Slots slots;
  for (int s = 0; s < 5; ++s) slots[size_t(s)] = TableName((n + 3 * s) % 20);
  if (n % 13 == 0) slots[2] = std::string("category") + char('a' + (n + 6) % 20) + "\xE9\xE8";
  if (n % 7 == 0) slots[4] = slots[0];
  if (n % 11 == 0)
    for (int s = 0; s < 5; ++s)
      slots[size_t(s)] = std::string("\xF0") + "NOT LISTD" + char('0' + s);
  return slots;
}

// Invalid names removed, the letter case of table names corrected, duplicates removed.
Slots SlotsAfter(int n) {
  Slots slots;
  if (n % 11 == 0)
    return {std::string(11, ' '), std::string(11, ' '), std::string(11, ' '), std::string(11, ' '),
            std::string(11, ' ')};
  for (int s = 0; s < 5; ++s) slots[size_t(s)] = TableName((n + 3 * s) % 20);
  if (n % 7 == 0) slots[4] = std::string(11, ' ');
  return slots;
}

bool Zapped(int n) {
  return n % 7 == 0 || n % 11 == 0 || n % 13 == 0;
}

std::string SlotLine(const Slots& slots) {
  std::string line;
  for (size_t s = 0; s < 5; ++s) line += (s ? "," : "") + slots[s];
  return line;
}

// Recipe n, in record n + 1; its number stands in the record's tail, so a moved record shows.
std::string Record(int n, const Slots& slots) {
  for (const std::string& slot : slots) EXPECT_EQ(slot.size(), 11u);
  std::string number(4, '\0');
  for (int b = 0; b < 4; ++b) number[size_t(b)] = char((n >> (8 * b)) & 0xFF);
  return TestRecord({.title = Title(n),
                     .categories = {slots.begin(), slots.end()},
                     .raw = {{IndexRecord::kFieldsEnd, number}}},
                    n);
}

std::string Header() {
  return TestIndex({}, {}, "\x10THE INDEX HEADER", 0);
}

std::string IndexOf(Slots (*slots)(int)) {
  std::string index = Header();
  index.reserve(kRecord * (kRecipes + 1));
  for (int n = 1; n <= kRecipes; ++n) index += Record(n, slots(n));
  return index;
}

void WriteDatabase(ProgramRun& run, const std::string& settingsFile,
                   const std::vector<std::string>& options) {
  run.folder.Write("BIG/INDEX.MME", IndexOf(SlotsBefore));
  run.folder.Write(settingsFile, SettingsText(options, ".\\", {kFolder}));
}

TEST(LargeIndex, ZapRunAndListKeepTheirLayouts) {
  ProgramRun run(VsslProfile());
  WriteDatabase(run, "VSSL.PRM", {"Y", "Y", "N", "Y", "Y", "Y", "N"});
  std::vector<std::string> names;
  for (int k = 0; k < 20; ++k) names.push_back(TableName(k));
  run.folder.Write("BIG/CATFILE.MME", TestCategoryFile(names));
  StartProcessing(run.terminal);
  ASSERT_EQ(run.Run(), 0) << FrameText(run.terminal.LastFrame());

  std::string index = run.folder.Read("BIG/INDEX.MME");
  std::string want = IndexOf(SlotsAfter);
  EXPECT_TRUE(index == want) << FirstDifference(index, want);
  std::string backup = run.folder.Read("BIG/INDEX.BAK");
  EXPECT_TRUE(backup == IndexOf(SlotsBefore)) << FirstDifference(backup, IndexOf(SlotsBefore));

  std::vector<std::string> cat = CatHead("NYYYN");
  std::vector<std::string> nocat = NocatHead();
  int zapped = 0, listed = 0;
  for (int n = 1; n <= kRecipes; ++n) {
    if (Zapped(n)) {
      ++zapped;
      cat.push_back(ListLineOf(Title(n), n, kFolder));
      cat.push_back("Old Categories: " + SlotLine(SlotsBefore(n)));
      cat.push_back("New Categories: " + SlotLine(SlotsAfter(n)));
      cat.push_back("");
    }
    if (n % 11 == 0) {
      ++listed;
      nocat.push_back(ListLineOf(Title(n), n, kFolder));
    }
  }
  cat.push_back("");
  cat.push_back("56,143 recipes had their categories zapped.");
  nocat.push_back("");
  nocat.push_back("18,181 recipes have no categories.");
  ASSERT_EQ(zapped, 56143);
  ASSERT_EQ(listed, 18181);
  std::string catText = run.folder.Read("CAT.TXT"), nocatText = run.folder.Read("NOCAT.TXT");
  EXPECT_TRUE(catText == CrLfText(cat)) << FirstDifference(catText, CrLfText(cat));
  EXPECT_TRUE(nocatText == CrLfText(nocat)) << FirstDifference(nocatText, CrLfText(nocat));
}

TEST(LargeIndex, SortedRewriteAndTitlesListKeepTheirLayouts) {
  ProgramRun run(TndrProfile());
  WriteDatabase(run, "TNDR.PRM", {"Y", "Y", "Y", "N", "Y", "Y", ""});
  StartProcessing(run.terminal);
  ASSERT_EQ(run.Run(), 0) << FrameText(run.terminal.LastFrame());

  // Sorted by title, twins by the text of their record numbers; no rule changes these titles.
  std::vector<int> order(kRecipes);
  for (int n = 1; n <= kRecipes; ++n) order[size_t(n - 1)] = n;
  std::vector<std::string> titles(kRecipes + 1);
  for (int n = 1; n <= kRecipes; ++n) titles[size_t(n)] = Title(n);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    if (titles[size_t(a)] != titles[size_t(b)]) return titles[size_t(a)] < titles[size_t(b)];
    return std::to_string(a + 1) + " " < std::to_string(b + 1) + " ";
  });
  std::string want = Header();
  // The list shows the new numbers; among twins the number fields sort as text.
  std::vector<std::pair<std::string, int>> listed;
  for (int k = 1; k <= kRecipes; ++k) {
    int n = order[size_t(k - 1)];
    want += Record(n, SlotsBefore(n));
    listed.emplace_back(Title(n), k);
  }
  std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : ListNumber(a.second) < ListNumber(b.second);
  });
  std::vector<std::string> list = {kListHeading, kListDashes, ""};
  for (const auto& [title, k] : listed) list.push_back(ListLineOf(title, k, kFolder));
  std::string index = run.folder.Read("BIG/INDEX.MME");
  EXPECT_TRUE(index == want) << FirstDifference(index, want);
  std::string titlesText = run.folder.Read("TITLES.TXT");
  EXPECT_TRUE(titlesText == CrLfText(list)) << FirstDifference(titlesText, CrLfText(list));
  EXPECT_FALSE(run.folder.Exists("TMP001.SRT"));
  EXPECT_FALSE(run.folder.Exists("BIG/INDEX.NEW"));
}

TEST(LargeIndex, DuplicateReportAndTitlesListKeepTheirLayouts) {
  ProgramRun run(GmlwProfile());
  WriteDatabase(run, "GMLW.PRM", {"Y", "Y", "N", "N", "Y", "N"});
  StartProcessing(run.terminal);
  ASSERT_EQ(run.Run(), 0) << FrameText(run.terminal.LastFrame());

  // The key is the title itself (no letter a to z to upper-case); twins by their number field,
  // where the six columns of a small number sort before the "%" of a wide one.
  std::vector<int> order(kRecipes);
  for (int n = 1; n <= kRecipes; ++n) order[size_t(n - 1)] = n;
  std::sort(order.begin(), order.end(), [](int a, int b) {
    std::string ta = Title(a), tb = Title(b);
    return ta != tb ? ta < tb : ListNumber(a) < ListNumber(b);
  });
  std::vector<std::string> options = GmlwOptionLines(true);
  std::vector<std::string> dupes = DupesHead("inexact", true);
  std::vector<std::string> list = options;
  list.insert(list.end(), {"", kListHeading, kListDashes, ""});
  for (size_t k = 0; k < order.size(); ++k) {
    int n = order[k];
    list.push_back(ListLineOf(Title(n), n, kFolder));
    if (k + 1 < order.size() && Title(order[k + 1]) == Title(n)) {
      dupes.push_back(ListLineOf(Title(n), n, kFolder));
      dupes.push_back(ListLineOf(Title(order[k + 1]), order[k + 1], kFolder));
      dupes.push_back(" ");
    }
  }
  dupes.push_back("10,000 potential duplicates found");
  std::string dupesText = run.folder.Read("DUPES.TXT"), titlesText = run.folder.Read("TITLES.TXT");
  EXPECT_TRUE(dupesText == CrLfText(dupes)) << FirstDifference(dupesText, CrLfText(dupes));
  EXPECT_TRUE(titlesText == CrLfText(list)) << FirstDifference(titlesText, CrLfText(list));
  EXPECT_EQ(run.folder.Read("BIG/INDEX.MME"), IndexOf(SlotsBefore));
}

}  // namespace
