#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "duplicate_search.h"
#include "finder_options.h"
#include "gathered_indexes.h"
#include "gmlw_profile.h"
#include "recipe_files.h"
#include "recipe_index.h"
#include "report_head.h"
#include "sorted_titles.h"
#include "step_program.h"
#include "title_sort.h"
#include "titles_list.h"
#include "work_file.h"
#include "work_file_gathering.h"
#include "worker_pool.h"

namespace {

// Lines that share long beginnings, differ late, hold NUL bytes and bytes above 127, and repeat;
// more than half of them begin alike.
std::vector<std::string> TrickyLines(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  const std::vector<std::string> starts = {
      "OLD-FASHIONED CHOCOLATE CAKE", "OLD-FASHIONED ", "A", "", std::string(40, ' '), "ZZ\x80\xFF",
      std::string("NUL\0NUL", 7)};
  std::vector<std::string> lines;
  for (size_t i = 0; i < count; ++i) {
    std::string line = starts[random() % 2 ? 0 : random() % starts.size()];
    size_t tail = random() % 4;
    for (size_t k = 0; k < tail; ++k) line += char("AB\0\xFF"[random() % 4]);
    // A line at least as long as the entry's start, as every work-file line is.
    if (random() % 3 == 0 || line.size() < 12) line.resize(12 + random() % 130, 'Q');
    lines.push_back(line);
  }
  return lines;
}

TitleEntry EntryOf(const std::string& line, std::uint32_t place) {
  TitleEntry entry;
  SetEntryStart(entry, line.data());
  entry.place = place;
  return entry;
}

// The sort and then the reader's ordering of short runs, as SortedTitleBlocks does them.
std::vector<std::string> SortedByEntries(const std::vector<std::string>& lines, int threads) {
  std::vector<TitleEntry> entries;
  for (size_t i = 0; i < lines.size(); ++i) entries.push_back(EntryOf(lines[i], std::uint32_t(i)));
  size_t maxLine = 0;
  for (const std::string& line : lines) maxLine = std::max(maxLine, line.size());
  WorkerPool pool(threads);
  SortTitleEntries(
      entries.data(), entries.size(),
      [&](std::uint32_t place, char* out) {
        std::copy(lines[place].begin(), lines[place].end(), out);
        return lines[place].size();
      },
      maxLine, pool);
  std::string text;
  std::vector<MadeLine> made;
  for (const TitleEntry& entry : entries) {
    made.push_back({std::uint32_t(text.size()), std::uint32_t(lines[entry.place].size()), entry});
    text += lines[entry.place];
  }
  OrderByLines(made.data(), made.data() + made.size(), text.data());
  std::vector<std::string> sorted;
  for (const MadeLine& line : made) sorted.push_back(text.substr(line.offset, line.length));
  return sorted;
}

TEST(TitleSort, OrdersEntriesAsTheWholeLines) {
  // Few lines, runs shorter and longer than the readers' share, and runs large enough to be
  // spread and taken deeper on several threads.
  for (size_t count : {size_t(0), size_t(1), size_t(300), size_t(5000), size_t(150000)}) {
    std::vector<std::string> lines = TrickyLines(count, unsigned(count));
    std::vector<std::string> expected = lines;
    std::sort(expected.begin(), expected.end());
    for (int threads : {1, 4}) EXPECT_EQ(SortedByEntries(lines, threads), expected) << count;
  }
}

struct FinderStep : StepProgram {
  FinderStep() : StepProgram(GemlowProfile()) {}
};

// Databases of real-looking and odd titles: repeats across folders, long shared beginnings,
// "and" to fold, digits and punctuation, CR and LF, bytes above 127, empty titles, a length byte
// above 60, flagged recipes.
void WriteCollection(const TempFolder& folder, PathGrid& grid) {
  std::mt19937 random(7);
  const std::vector<std::string> bases = {"Apple Pie",
                                          "Apple Pie and Cream",
                                          "Old-Fashioned Apple Pie",
                                          "1-2-3 Cake #1",
                                          "123 Cake #2",
                                          "Baked Beans",
                                          "Baked Beans with Bacon",
                                          "Caf\xE9 Cr\xE8me",
                                          "Line\rEnds\n",
                                          "",
                                          "Salt AND Pepper",
                                          std::string(60, 'X'),
                                          "old-fashioned apple pie"};
  const std::vector<std::string> folders = {"SOUPS", "MAINS", "DESSERTS"};
  for (size_t f = 0; f < folders.size(); ++f) {
    std::vector<TestRecipe> recipes;
    for (int i = 0; i < 3000; ++i) {
      TestRecipe recipe{bases[random() % bases.size()]};
      if (random() % 4 == 0) recipe.title += " " + std::to_string(random() % 50);
      if (recipe.title.size() > 60) recipe.title.resize(60);
      if (random() % 10 == 0) recipe.deletionMark = 30000;
      if (random() % 50 == 0) recipe.titleLength = 61;
      recipes.push_back(recipe);
    }
    folder.Write(folders[f] + "/INDEX.MME", TestIndex(recipes));
    grid.At(1, int(f) + 1) = folders[f] + "\\";
  }
}

// The report and the list of a run through the work files, and of one held in memory.
struct Outputs {
  DuplicateCounts counts;
  std::string dupes, titles;
};

Outputs ThroughWorkFiles(const FinderOptions& options) {
  FinderStep s;
  WriteCollection(s.folder, s.program.state.pathGrid);
  Outputs out;
  long long count = BuildSortedWorkFile(s.program, options);
  out.counts = SearchDuplicates(s.program, options, count);
  WriteTitlesList(s.program, OptionLines(options), count);
  out.dupes = s.folder.Read("DUPES.TXT");
  out.titles = s.folder.Read("TITLES.TXT");
  return out;
}

// The collection's 9,000 entries fit 1 MiB, its lines do not; both fit this.
constexpr size_t kEntriesBudget = size_t(1) << 20, kLinesBudget = size_t(1) << 30;

// Viewed: the indexes are seen in place (the host file system); otherwise read record by record.
Outputs ThroughMemory(const FinderOptions& options, int threads, bool viewed, size_t budget) {
  FinderStep step;
  Program viewing{step.profile, step.terminal, step.files};
  Program& program = viewed ? viewing : step.program;
  WriteCollection(step.folder, program.state.pathGrid);
  struct {
    Program& program;
    TempFolder& folder;
  } s{program, step.folder};
  // Left by an earlier run: removed, never read.
  s.folder.Write("TMP001.SRT", std::string(130, 'S') + "SOUPS\\\r\n");
  s.folder.Write("TMP001.TXT", "stale\r\n");
  WorkerPool pool(threads);
  std::unique_ptr<GatheredIndexes> indexes;
  std::unique_ptr<SortedWorkLines> titles =
      BuildSortedWorkLines(s.program, options, indexes, pool, budget);
  EXPECT_NE(titles, nullptr);
  if (!titles) return {};
  EXPECT_FALSE(s.folder.Exists("TMP001.TXT"));
  EXPECT_FALSE(s.folder.Exists("TMP001.SRT"));
  Outputs out;
  // A small window, so the search reads the lines in many pieces.
  out.counts = SearchDuplicates(s.program, options, *titles, pool, {0, 4096});
  std::unique_ptr<TextBlocks> lines = titles->Blocks(pool, LineForm::kTitlesList);
  WriteTitlesList(s.program, OptionLines(options), (long long)titles->Count(), *lines, pool);
  EXPECT_EQ(indexes != nullptr, budget < kLinesBudget) << "the indexes stay open for entries";
  if (indexes) indexes->Close();
  out.dupes = s.folder.Read("DUPES.TXT");
  out.titles = s.folder.Read("TITLES.TXT");
  return out;
}

TEST(SortedWorkLines, ReportAndListAreThoseOfTheWorkFiles) {
  for (const FinderOptions& options :
       {FinderOptions{"Y", "Y", "N", "N", "N", "N"}, FinderOptions{"Y", "Y", "Y", "N", "N", "Y"},
        FinderOptions{"Y", "Y", "N", "Y", "Y", "N"}, FinderOptions{"Y", "Y", "Y", "Y", "Y", "Y"}}) {
    std::string what = options.ignoreSpecial + options.ignoreNumerics + options.includeSubsets +
                       options.includeFlagged;
    Outputs expected = ThroughWorkFiles(options);
    ASSERT_GT(expected.counts.duplicatesFound, 0) << what;
    for (auto [threads, budget] :
         {std::pair(1, kEntriesBudget), std::pair(5, kEntriesBudget), std::pair(3, kLinesBudget)}) {
      Outputs got = ThroughMemory(options, threads, threads > 1, budget);
      what += " " + std::to_string(budget);
      EXPECT_EQ(got.counts.titlesRead, expected.counts.titlesRead) << what;
      EXPECT_EQ(got.counts.duplicatesFound, expected.counts.duplicatesFound) << what;
      EXPECT_EQ(got.dupes, expected.dupes) << what;
      EXPECT_EQ(got.titles, expected.titles) << what;
    }
  }
}

TEST(SortedWorkLines, ACollectionOverTheBudgetGoesThroughTheWorkFiles) {
  FinderStep s;
  WriteCollection(s.folder, s.program.state.pathGrid);
  WorkerPool pool(2);
  std::unique_ptr<GatheredIndexes> indexes;
  EXPECT_EQ(BuildSortedWorkLines(s.program, {"N", "Y", "N", "N", "N", "N"}, indexes, pool,
                                 9000 * sizeof(TitleEntry) - 1),
            nullptr);
  EXPECT_EQ(indexes, nullptr);
}

}  // namespace
