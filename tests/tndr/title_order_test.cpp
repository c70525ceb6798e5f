#include "title_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "host_file_system.h"
#include "index_rewrite.h"
#include "line_sort.h"
#include "program.h"
#include "sort_work_line.h"
#include "tndr_fixtures.h"
#include "step_program.h"
#include "temp_folder.h"
#include "worker_pool.h"

namespace {

// Titles that tie on their first bytes or in all of them, differ only in letter case or past
// the twelfth byte, hold bytes below the blank or above 127, a CR or an LF, or run past 60 bytes.
std::vector<std::string> GeneratedTitles(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  const std::vector<std::string> starts = {
      "",         "Old-Fashioned ", "OLD-FASHIONED ", "old-fashioned ", "Chicken",
      "Chicken ", "Chicken\t",      "Chicken\r",      "CHICKEN",        "Apple & ",
      "apple ",   "\x80reme",       "\xff",           "Grandma's ",     std::string(57, 'x')};
  const std::string letters = std::string("aAbBzZ &~,.-'019\t\x7f\x80\xc9\xe9\xea\n") + '\0';
  std::vector<std::string> titles;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0 && random() % 4 == 0) {
      titles.push_back(titles[random() % titles.size()]);  // a twin
      continue;
    }
    std::string title = starts[random() % starts.size()];
    for (size_t more = random() % 24; more > 0; --more) title += letters[random() % letters.size()];
    titles.push_back(title);
  }
  return titles;
}

// The order held in memory is the order of the sort-form lines sorted as text, on one thread
// and on several, for few recipes and for enough to be sorted in many buckets, in memory kept
// from a larger database or a smaller one.
TEST(TitleOrder, OrdersRecipesAsTheirSortedWorkFileLines) {
  TitleOrder order;
  TempFolder folder;
  HostFileSystem files(folder.Path());
  for (size_t count : {700, 0, 40000, 1, 9, 2}) {
    for (int threads : {1, 5}) {
      SCOPED_TRACE(std::to_string(count) + " recipes, " + std::to_string(threads) + " threads");
      std::vector<std::string> titles = GeneratedTitles(count, unsigned(count) + unsigned(threads));
      order.Reset(count + 1);
      WorkerPool pool(threads);
      LineSort sort(files, pool, order, count, kSortFormMemory, "TMP001.SRT");
      std::vector<std::string> lines;
      for (size_t i = 0; i < count; ++i) {
        SortEntry entry = order.Set(i + 2, titles[i]);
        sort.Add(&entry, 1);
        lines.emplace_back();
        AppendSortWorkLine(lines.back(), titles[i], i + 2);
      }
      order.Keep(sort.Finish());
      std::sort(lines.begin(), lines.end());
      ASSERT_EQ(order.Size(), count);
      for (size_t k = 0; k < count; ++k) {
        std::uint64_t r = order.Record(k);
        ASSERT_EQ(SortLineRecordNumber(lines[k]), r) << "place " << k;
        ASSERT_EQ(order.Title(r), lines[k].substr(60, 60)) << "place " << k;
      }
    }
  }
}

// Sorting with the titles held and through TMP001.SRT give the same index and show the same
// screens, through a view of the old index and without one.
TEST(RewriteIndex, HeldAndThroughTheWorkFileGiveTheSameIndexAndScreens) {
  std::vector<TndrRecipe> recipes;
  std::vector<std::string> titles = GeneratedTitles(3000, 11);
  for (size_t i = 0; i < titles.size(); ++i)
    recipes.push_back({titles[i], i % 7 == 0 ? 75 : -1, i % 5 == 0});
  const std::string old = TndrIndex(recipes);
  TitleCleanOptions options;
  options.ampersandToAnd = true;
  options.tildeToComma = true;
  options.removeDuplicateSpaces = true;
  struct Result {
    std::string index, backup;
    std::vector<TextFrame> frames;
  };
  auto rewrite = [&](size_t sortMemory, bool viewed) {
    StepProgram step(TndrProfile());
    step.folder.Write("INDEX.MME", old);
    // The failing file system, which fails nothing here, gives no views.
    Program program(step.profile, step.terminal,
                    viewed ? static_cast<FileSystem&>(step.files) : step.failing);
    WorkerPool pool(3);
    RewriteWorkspace workspace(pool, sortMemory);
    RewriteIndex(program, {".\\", 1}, options, workspace);
    program.Show();
    return Result{step.folder.Read("INDEX.MME"), step.folder.Read("INDEX.BAK"),
                  step.terminal.Frames()};
  };
  // Its titles not held, the database's order goes through TMP001.SRT.
  Result oracle = rewrite(1, true);
  EXPECT_EQ(oracle.backup, old);
  EXPECT_NE(oracle.index, old);
  for (bool viewed : {true, false}) {
    SCOPED_TRACE(viewed ? "viewed" : "read record by record");
    Result result = rewrite(kSortFormMemory, viewed);
    EXPECT_TRUE(result.index == oracle.index);
    EXPECT_EQ(result.backup, old);
    EXPECT_TRUE(result.frames == oracle.frames);
  }
}

}  // namespace
