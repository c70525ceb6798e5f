/*
 * Checks that gathering and sorting a collection gives the same duplicate report and titles list
 * however many threads and however much memory it gets. For each set of options a plain sort of
 * all the lines, made record by record, sets the expected texts and counts. The same collection
 * then goes through the real gathering in five ways, which hold or spill the lines and their
 * titles, and both routes end in the same search and list step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "comparison_key.h"
#include "duplicate_search.h"
#include "gmlw_options.h"
#include "gmlw_profile.h"
#include "recipe_files.h"
#include "recipe_index.h"
#include "report_head.h"
#include "sorted_file.h"
#include "step_program.h"
#include "titles_list.h"
#include "work_file_gathering.h"
#include "work_file_line.h"
#include "worker_pool.h"

namespace {

// The output path is the current folder, so that the report and the list can be read back from the
// step's own folder.
struct GmlwStep : StepProgram {
  GmlwStep() : StepProgram(GmlwProfile()) { program.state.outputPath = ".\\"; }
};

// The collection is written and the plain sort reads it by this one list, so both routes see the
// same folder names in the same order.
const std::vector<std::string> kFolders = {"SOUPS\\", "MAINS\\", "DESSERTS\\"};

// Databases of real-looking and odd titles: repeats across folders, long shared beginnings,
// "and" to fold, digits and punctuation, CR and LF, bytes above 127, empty titles, a length byte
// above 60, flagged recipes.
void WriteCollection(const TempFolder& folder, PathGrid& grid) {
  // The fixed seed makes each call write the same recipes, which the comparison rests on, since
  // every run has a folder of its own.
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
  for (size_t f = 0; f < kFolders.size(); ++f) {
    std::vector<TestRecipe> recipes;
    for (int i = 0; i < 3000; ++i) {
      TestRecipe recipe{bases[random() % bases.size()]};
      if (random() % 4 == 0) recipe.title += " " + std::to_string(random() % 50);
      // Only the title of 60 X's can grow past 60 here; cutting it drops the added number and
      // makes one more repeat.
      if (recipe.title.size() > 60) recipe.title.resize(60);
      if (random() % 10 == 0) recipe.deletionMark = 30000;
      if (random() % 50 == 0) recipe.titleLength = 61;
      recipes.push_back(recipe);
    }
    // The name on disk goes without the closing backslash, while the grid keeps it.
    std::string name = kFolders[f].substr(0, kFolders[f].size() - 1);
    folder.Write(name + "/INDEX.MME", TestIndex(recipes));
    grid.At(1, int(f) + 1) = kFolders[f];
  }
}

// The options become a key function and a flag for deleted recipes. The filter is captured by
// value because the rule is used after this function has returned.
GatherRule RuleOf(const GmlwOptions& options) {
  KeyFilter filter{options.IgnoreSpecial(), options.IgnoreNumerics()};
  return {[filter](std::string_view title, char* out) { return ComparisonKey(title, filter, out); },
          options.IncludeFlagged()};
}

struct Outputs {
  DuplicateCounts counts;
  std::string dupes, titles;
  // True where the lines have entries in memory, false where they are read from a sorted file.
  bool held = false;
  // Set by Gathered alone; the plain sort leaves it false, and it is not compared with that run.
  bool titlesHeld = false;
};

// Both routes end here, so a difference in the texts comes from the lines passed in, not from how
// they are searched or listed. The same lines are read twice, first by the search and then by the
// list.
Outputs SearchAndList(Program& program, const TempFolder& folder, const GmlwOptions& options,
                      SortedLines& lines, WorkerPool& pool) {
  Outputs out;
  out.counts = SearchDuplicates(program, options, lines, pool);
  WriteTitlesList(program, OptionLines(options), (long long)lines.Count(), lines, pool);
  out.dupes = folder.Read("DUPES.TXT");
  out.titles = folder.Read("TITLES.TXT");
  out.held = lines.Entries() != nullptr;
  return out;
}

// The report and the list from a plain sort of the work file's lines, made here record by
// record as the gathering's rule says.
Outputs FromAPlainSort(const GmlwOptions& options) {
  GmlwStep s;
  WriteCollection(s.folder, s.program.state.pathGrid);
  KeyFilter filter{options.IgnoreSpecial(), options.IgnoreNumerics()};
  std::vector<std::string> lines;
  for (const std::string& folder : kFolders) {
    IndexFile index(s.files, folder);
    IndexRecord record;
    // Records count from 1 and the last is included, but the recipes start at record 2;
    // RecipeNumber turns the record's number into the recipe's.
    for (std::uint64_t k = 2; k <= index.RecordCount(); ++k) {
      index.Read(k, record);
      // Flagged recipes are left out before the sort, so they count neither as titles read nor as
      // duplicates.
      if (record.IsFlaggedForDeletion() && !options.IncludeFlagged()) continue;
      lines.push_back(ListWorkLine(ComparisonKey(record.RecipeTitle(), filter),
                                   record.RecipeTitle(), RecipeNumber(k), folder));
    }
  }
  // Whole lines are compared, so equal keys fall in order of title, then recipe number, then
  // folder.
  std::sort(lines.begin(), lines.end());
  s.folder.Write("PLAIN.SRT", CrLfText(lines));
  SortedFile sorted(s.files, "PLAIN.SRT", lines.size());
  WorkerPool pool(2);
  return SearchAndList(s.program, s.folder, options, sorted, pool);
}

// Viewed: through the host file system, which gives views of the indexes; otherwise through one
// that gives none.
Outputs Gathered(const GmlwOptions& options, int threads, size_t budget, bool viewed) {
  GmlwStep step;
  Program viewing{step.profile, step.terminal, step.files};
  // This second program does not get the output path that GmlwStep sets on its own one, so it is
  // set here too.
  viewing.state.outputPath = ".\\";
  Program& program = viewed ? viewing : step.program;
  WriteCollection(step.folder, program.state.pathGrid);
  // Left by an earlier run: replaced or removed, never read.
  step.folder.Write("TMP001.SRT", std::string(130, 'S') + "SOUPS\\\r\n");
  step.folder.Write("TMP001.TXT", "stale\r\n");
  WorkerPool pool(threads);
  SortedCollection sorted = GatherSortedWorkLines(program, RuleOf(options), pool, budget);
  EXPECT_FALSE(step.folder.Exists("TMP001.TXT"));
  // The sorted file must be there exactly when the lines have no entries in memory. Where they are
  // held, this also shows that the stale file written above was removed.
  EXPECT_EQ(step.folder.Exists("TMP001.SRT"), sorted.lines->Entries() == nullptr);
  Outputs out = SearchAndList(program, step.folder, options, *sorted.lines, pool);
  out.titlesHeld = sorted.titles != nullptr;
  return out;
}

TEST(SortedCollection, ReportAndListAreThoseOfAPlainSortOfTheWorkFileLines) {
  for (const GmlwOptions& options :
       {GmlwOptions{"Y", "Y", "N", "N", "N", "N"}, GmlwOptions{"Y", "Y", "Y", "N", "N", "Y"},
        GmlwOptions{"Y", "Y", "N", "Y", "Y", "N"}, GmlwOptions{"Y", "Y", "Y", "Y", "Y", "Y"}}) {
    std::string what = options.ignoreSpecial + options.ignoreNumerics + options.includeSubsets +
                       options.includeFlagged;
    Outputs expected = FromAPlainSort(options);
    // Without duplicates in the expected report the comparisons below would prove little.
    ASSERT_GT(expected.counts.duplicatesFound, 0) << what;
    // The lines held with their titles; the entries of 9,000 lines held but not their titles,
    // the lines made from the records seen in place, or else spilled with their titles in runs
    // of a few thousand lines.
    const size_t kEntriesOnly = 300 << 10;
    // One way to gather, with the outcome expected of it: whether the line entries stay in memory,
    // and whether the titles do.
    struct Way {
      int threads;
      size_t budget;
      bool viewed, held, titlesHeld;
    };
    // The middle budget is 307,200 bytes, about 34 for each of 9,000 lines, while a whole line
    // takes over 130. With that budget the viewed run keeps its entries and the other spills; a
    // budget of 1 byte spills even with views.
    for (Way way :
         {Way{1, kCollectionSortMemory, false, true, true},
          Way{5, kCollectionSortMemory, true, true, true}, Way{5, kEntriesOnly, true, true, false},
          Way{3, kEntriesOnly, false, false, true}, Way{2, 1, true, false, true}}) {
      Outputs got = Gathered(options, way.threads, way.budget, way.viewed);
      std::string run = what + " " + std::to_string(way.threads) + " threads, budget " +
                        std::to_string(way.budget) + (way.viewed ? ", viewed" : "");
      EXPECT_EQ(got.held, way.held) << run;
      EXPECT_EQ(got.titlesHeld, way.titlesHeld) << run;
      EXPECT_EQ(got.counts.titlesRead, expected.counts.titlesRead) << run;
      EXPECT_EQ(got.counts.duplicatesFound, expected.counts.duplicatesFound) << run;
      // Compared as a plain truth value, since EXPECT_EQ would print both long texts on a
      // difference; the run's name tells which way failed.
      EXPECT_TRUE(got.dupes == expected.dupes) << run;
      EXPECT_TRUE(got.titles == expected.titles) << run;
    }
  }
}

}  // namespace
