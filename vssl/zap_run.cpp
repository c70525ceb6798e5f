#include "zap_run.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "category_picker.h"
#include "category_rules.h"
#include "category_table.h"
#include "damaged_replace_screen.h"
#include "file_names.h"
#include "formats.h"
#include "frames.h"
#include "index_rebuild.h"
#include "line_ends.h"
#include "option_values.h"
#include "program.h"
#include "progress_panel.h"
#include "recipe_files.h"
#include "record_file.h"
#include "record_pieces.h"
#include "replace_list.h"
#include "report_line.h"
#include "text_file.h"
#include "worker_pool.h"
#include "vssl_options.h"

namespace {

// The option values as they stand in the settings: a value other than Y or N is printed as it
// is, as the parameter screen shows it.
std::string OptionLine(const char* prompt, const Program& program, int field) {
  return std::string(prompt) + OptionText(program.state, field) + ">";
}

void WriteReportHeader(TextWriter& report, const Program& program) {
  using namespace zapper_field;
  report.WriteLine(OptionLine("Enable search/replace feature ?                      : <", program,
                              kSearchReplace));
  report.WriteLine();
  report.WriteLine(OptionLine("Remove invalid categories from recipes ?             : <", program,
                              kRemoveInvalid));
  report.WriteLine();
  report.WriteLine(OptionLine("Change subset categories ?                           : <", program,
                              kChangeSubset));
  report.WriteLine();
  report.WriteLine(OptionLine("Remove dublicate categories within a recipe ?        : <", program,
                              kRemoveDuplicates));
  report.WriteLine();
  report.WriteLine(
      OptionLine("Add category None to recipes with no categories ?    : <", program, kAddNone));
  report.WriteLine();
  report.WriteLine();
  for (const std::string& line : ReportHeading("Title")) report.WriteLine(line);
}

ProgressLayout ZapLayout() {
  ProgressLayout layout;
  layout.headerRow = 4;
  layout.activity = "Zapping categories in Database File ##:";
  layout.counterLabel = "Recipes processed         :              ";
  layout.boxTop = 9;
  layout.boxBottom = 14;
  return layout;
}

// Records travel in blocks: while the main thread writes the last block, the workers read the
// next and apply the rules to it. A recipe that needs the picker is done on the main thread in
// its turn; when that changes the replace list or the options, what the workers made after it
// with the old ones is made again, so every recipe sees the lists exactly as a pass of one
// record at a time would.
constexpr size_t kBlockRecords = 8192;

struct RuleState {
  std::uint64_t listVersion = 0;
  bool searchReplace = false;
  bool operator==(const RuleState&) const = default;
};

// The category bytes of a record, kept to make a recipe again.
using CategoryBytes = std::array<unsigned char, IndexRecord::kCategoriesSize>;

struct RecordBlock {
  std::uint64_t first = 0;  // record number of the first record
  size_t count = 0;
  std::vector<IndexRecord> work;
  std::vector<CategoryBytes> original;
  std::vector<RuleResult> results;
  std::vector<unsigned char> done;  // the rules ran without needing the picker
  RuleState madeWith;
};

class FolderZapper {
 public:
  FolderZapper(Program& program, TextWriter& report, ReplaceList& replaceList, RuleOptions& options,
               VsslTotals& totals, WorkerPool& pool)
      : program_(program),
        report_(report),
        replaceList_(replaceList),
        options_(options),
        totals_(totals),
        panel_(program, ZapLayout()),
        picker_(program, table_, replaceList, options),
        rules_(table_, replaceList, options),
        pool_(pool) {
    // One share of a block per thread of the pool, each with rules of its own.
    workerOptions_.resize(size_t(pool_.Size()));
    for (RuleOptions& workerOptions : workerOptions_)
      workerRules_.push_back(std::make_unique<CategoryRules>(table_, replaceList, workerOptions));
  }

  void Zap(const std::string& folder, int row) {
    const long long zappedBefore = totals_.zappedCount;
    Screen& s = program_.screen;
    panel_.ShowDatabase(folder, row);
    s.Locate(7, 1);
    s.Print("A backup will be saved as " + folder + "INDEX.BAK...");

    IndexFile index(program_.files, folder);
    // A dry run makes no table where there is none: it reads as the empty one made would.
    std::unique_ptr<RecordFile> categories =
        OpenCategoryFile(program_.files, folder, !program_.options.dryRun);
    std::unique_ptr<NewIndex> newIndex =
        StartNewIndex(program_, folder, index, pool_, writeBlocks_);
    panel_.ShowLabels();
    std::uint64_t n = index.RecordCount();
    if (categories)
      table_.Load(*categories);
    else
      table_.Clear();

    if (n >= 2) {
      FileHandle& records = index.File();
      // The workers read the records, the table and the list: they stop before this step does.
      struct StopWorkers {
        FolderZapper& zapper;
        ~StopWorkers() {
          try {
            zapper.WaitForRules();
          } catch (...) {
          }
        }
      } stop{*this};
      RecordBlock* current = &blocks_[0];
      RecordBlock* next = &blocks_[1];
      Make(*current, 2, n, records);
      for (;;) {
        std::uint64_t following = current->first + current->count;
        bool more = following <= n;
        WaitForRules();
        if (more) Make(*next, following, n, records);
        FinishBlock(*current, folder, n, *newIndex);
        if (!more) break;
        std::swap(current, next);
      }
      WaitForRules();
    }

    index.Close();
    if (categories) categories->Close();
    newIndex->Finish();
    newIndex.reset();
    program_.Show();
    ReplaceIndex(program_, folder, RebuildFlavour::kVssl);
    totals_.zappedByFolder[folder] = totals_.zappedCount - zappedBefore;
  }

  long long RecipesRead() const { return recipesRead_; }

 private:
  RuleState State() const { return {replaceList_.Version(), options_.searchReplace}; }

  void WaitForRules() { pool_.Wait(rulesJob_); }

  // The records of a block from first on, read and through the rules on the workers.
  void Make(RecordBlock& block, std::uint64_t first, std::uint64_t n, FileHandle& records) {
    block.first = first;
    block.count = size_t(std::min<std::uint64_t>(kBlockRecords, n - first + 1));
    if (block.original.size() < block.count) {
      block.original.resize(block.count);
      block.work.resize(block.count);
      block.results.resize(block.count);
      block.done.resize(block.count);
    }
    Compute(block, 0, &records);
  }

  // The rules change only the category bytes; this puts back those read.
  static void Restore(RecordBlock& block, size_t j) {
    std::copy_n(block.original[j].begin(), IndexRecord::kCategoriesSize,
                block.work[j].bytes.begin() + IndexRecord::kCategoriesOffset);
  }

  // The rules for records from..count of the block on the workers, with the lists as they
  // stand now; with `records`, the block's records are read from there first.
  void Compute(RecordBlock& block, size_t from, FileHandle* records = nullptr) {
    WaitForRules();
    block.madeWith = State();
    for (RuleOptions& o : workerOptions_) o = options_;
    size_t shares = workerRules_.size();
    pool_.Start(rulesJob_, shares, [this, &block, from, shares, records](size_t w) {
      size_t span = block.count - from;
      size_t begin = from + span * w / shares;
      size_t end = from + span * (w + 1) / shares;
      if (records && begin < end) {
        ReadRecordRun(*records, block.first + begin, end - begin, &block.work[begin]);
        for (size_t j = begin; j < end; ++j)
          std::copy_n(block.work[j].bytes.begin() + IndexRecord::kCategoriesOffset,
                      IndexRecord::kCategoriesSize, block.original[j].begin());
      }
      CategoryRules& rules = *workerRules_[w];
      for (size_t j = begin; j < end; ++j) {
        Restore(block, j);
        block.done[j] = rules.TryApply(block.work[j], block.results[j]);
      }
    });
  }

  void FinishBlock(RecordBlock& block, const std::string& folder, std::uint64_t n,
                   NewIndex& newIndex) {
    PickCategory pick = [&](const IndexRecord& recipe, const CategorySlot& slot) {
      // Without a screen no one can be asked: the category stays, as SKIP IT leaves it.
      if (program_.Batch()) {
        ++totals_.categoriesLeft;
        return slot;
      }
      CategorySlot chosen = picker_.Pick(recipe, slot);
      if (!options_.searchReplace)
        program_.state.optionValues[zapper_field::kSearchReplace - 1] = "N";
      return chosen;
    };
    for (size_t j = 0; j < block.count; ++j) {
      std::uint64_t k = block.first + j;
      ++recipesRead_;
      panel_.Update(recipesRead_, double(k) / double(n) * 100);
      if (!(block.madeWith == State())) {
        Compute(block, j);
        WaitForRules();
      }
      if (!block.done[j]) {
        // The picker changes the list and the options: nothing may read them meanwhile.
        WaitForRules();
        Restore(block, j);
        block.results[j] = rules_.Apply(block.work[j], pick);
      }
      const RuleResult& result = block.results[j];
      if (result.zapped) {
        ++totals_.zappedCount;
        entry_.clear();
        AppendReportLine(entry_, block.work[j].RecipeTitle(), RecipeNumber(k), folder);
        report_.WriteLine(entry_);
        entry_.assign("Old Categories: ").append(result.before.data(), result.before.size());
        BlankLineEnds(entry_.data(), entry_.size());
        report_.WriteLine(entry_);
        entry_.assign("New Categories: ").append(result.after.data(), result.after.size());
        BlankLineEnds(entry_.data(), entry_.size());
        report_.WriteLine(entry_);
        report_.WriteLine();
      }
    }
    // The block's records go to the new index, copied on the workers.
    newIndex.AppendMade(
        block.first + block.count - 1,
        [&](std::uint64_t k, IndexRecord& record) { record = block.work[size_t(k - block.first)]; },
        [](std::uint64_t) {});
  }

  Program& program_;
  TextWriter& report_;
  ReplaceList& replaceList_;
  RuleOptions& options_;
  VsslTotals& totals_;
  ProgressPanel panel_;
  CategoryTable table_;
  CategoryPicker picker_;
  CategoryRules rules_;
  RecordBlock blocks_[2];
  std::vector<RuleOptions> workerOptions_;
  std::vector<std::unique_ptr<CategoryRules>> workerRules_;
  std::string entry_;
  long long recipesRead_ = 0;
  WorkerPool& pool_;
  WriteBlocks writeBlocks_;  // the new indexes' blocks, kept from one folder to the next
  // Last, so the rules stop before the blocks and rules they use go.
  WorkerPool::Job rulesJob_;
};

}  // namespace

void ZapRun(Program& program, VsslTotals& totals, WorkerPool& pool) {
  SectionScope scope(program, section::kZapRun);
  PlainFrame(program);
  RuleOptions options = ReadVsslOptions(program.state).rules;

  TextWriter report(program.files.Open(OutputFile(program, kZapReportFileName), OpenMode::kWrite));
  ReplaceList replaceList;
  if (!replaceList.Load(program.files, !program.options.dryRun)) {
    replaceList.Close();
    report.Close();
    ShowDamagedReplaceList(program);
    throw ProgramEnd{1};
  }
  WriteReportHeader(report, program);

  FolderZapper zapper(program, report, replaceList, options, totals, pool);
  VisitDatabases(program.files, program.state.pathGrid,
                 [&](const std::string& folder, int, int row) { zapper.Zap(folder, row); });

  report.WriteLine();
  report.WriteLine(FormatCount(totals.zappedCount) + " recipes had their categories zapped.");
  report.Close();
  replaceList.Close();
  totals.recipesRead += zapper.RecipesRead();
  program.Show();
}
