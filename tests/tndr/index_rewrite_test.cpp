#include "index_rewrite.h"

#include <gtest/gtest.h>

#include "error_trap.h"
#include "failing_file_system.h"
#include "formats.h"
#include "program.h"
#include "sort_work_file.h"
#include "tndr_fixtures.h"
#include "step_program.h"
#include "text_file.h"
#include "worker_pool.h"

namespace {

// Only the second option, sorting the databases, is on.
const std::vector<std::string> kSortOnly = {"N", "Y", "N", "N", "N", "N", std::string(15, ' ')};

// The sort's memory when the database's titles are not to be held: its order goes to TMP001.SRT,
// as a database too large for the memory has it.
constexpr size_t kNothingHeld = 1;

// The key and the title fill 60 characters each, so the number starts at offset 120. Its blanks
// are kept because they are part of the text being sorted.
std::string NumberOf(const std::string& sortLine) {
  return sortLine.substr(120);
}

// Held in memory, and written to TMP001.SRT where the titles are not held.
TEST(SortWorkFile, OrdersByUpperCaseTitleThenTitleThenRecordNumberText) {
  for (size_t memory : {kSortFormMemory, kNothingHeld}) {
    StepProgram step(TndrProfile());
    std::vector<TndrRecipe> recipes = {{"Zucchini Bread"}, {"apple pie"}, {"Apple Pie"}};
    for (int i = 5; i <= 10; ++i) recipes.push_back({"Same Title"});
    recipes.push_back({"Flagged", -1, true});
    step.folder.Write("INDEX.MME", TndrIndex(recipes));
    WorkerPool pool(2);
    TitleOrder order;
    SortedForm form = BuildSortForm(step.program, {".\\", 1}, {}, pool, order, memory);
    EXPECT_EQ(form.count, 10);
    EXPECT_EQ(form.inMemory, memory == kSortFormMemory);
    std::vector<std::string> numbers;
    if (form.inMemory) {
      for (std::uint64_t k = 0; k < order.Size(); ++k)
        numbers.push_back(" " + std::to_string(order.Record(k)) + " ");
      EXPECT_EQ(order.Title(4), "Apple Pie" + std::string(51, ' '));
    } else {
      std::vector<std::string> lines = SplitCrLf(step.folder.Read("TMP001.SRT"));
      for (const std::string& line : lines) numbers.push_back(NumberOf(line));
      EXPECT_EQ(lines[0],
                "APPLE PIE" + std::string(51, ' ') + "Apple Pie" + std::string(51, ' ') + " 4 ");
    }
    // Upper case before lower case; among identical titles the text of the number decides.
    EXPECT_EQ(numbers, (std::vector<std::string>{" 4 ", " 3 ", " 11 ", " 10 ", " 5 ", " 6 ", " 7 ",
                                                 " 8 ", " 9 ", " 2 "}));
    EXPECT_FALSE(step.folder.Exists("TMP001.TXT"));
    EXPECT_EQ(step.folder.Exists("TMP001.SRT"), !form.inMemory);
  }
}

// The text of a frame's row from a column on, count cells.
std::string FrameRow(const TextFrame& frame, int row, int column, int count) {
  std::string text;
  for (int c = column; c < column + count; ++c)
    text += char(frame[size_t(row - 1)][size_t(c - 1)].byte);
  return text;
}

TEST(RewriteIndex, ShowsOldAndNewNumbersAndBothTitles) {
  StepProgram step(TndrProfile());
  step.folder.Write("INDEX.MME", TndrIndex({{"Zucchini Bread"}, {"apple pie"}}));
  step.program.state.colours = ColourScheme{};
  SortCurrentFolder(step.program);
  const TextFrame s = LastRewriteFrame(step.terminal);
  EXPECT_EQ(FrameRow(s, 5, 10, 71),
            "A Backup will be created as .\\INDEX.BAK" + std::string(32, ' '));
  EXPECT_EQ(FrameRow(s, 7, 10, 20), "Sorting .\\INDEX.MME ");
  // The last line moved: the zucchini bread, old number 1, new number 2.
  EXPECT_EQ(FrameRow(s, 10, 10, 25), "Old recipe number:      1");
  EXPECT_EQ(FrameRow(s, 11, 10, 25), "New recipe number:      2");
  EXPECT_EQ(FrameRow(s, 12, 10, 26), "                 : 100.00%");
  EXPECT_EQ(FrameRow(s, 16, 10, 61), "Zucchini Bread" + std::string(46, ' ') + " ");
  EXPECT_EQ(FrameRow(s, 18, 10, 60), "Zucchini Bread" + std::string(46, ' '));
  EXPECT_EQ(s[8][8].byte, 201);
  EXPECT_EQ(s[12][37].byte, 188);
  EXPECT_EQ(s[14][0].byte, 201);
  EXPECT_EQ(s[18][79].byte, 188);
}

TEST(RewriteIndex, AnIndexWithoutRecipesIsStillSwapped) {
  StepProgram step(TndrProfile());
  const std::string old = TndrIndex({});
  step.folder.Write("INDEX.MME", old);
  step.folder.Write("INDEX.NEW", TndrIndex({{"left over"}, {"from an interrupted run"}}));
  SortCurrentFolder(step.program);
  EXPECT_EQ(step.folder.Read("INDEX.MME"), old);
  EXPECT_EQ(step.folder.Read("INDEX.BAK"), old);
  EXPECT_FALSE(step.folder.Exists("INDEX.NEW"));
  EXPECT_EQ(FrameRow(LastRewriteFrame(step.terminal), 10, 10, 26), "Old recipe number:        ");
}

// A terminal whose clock moves on at every look, so a long step shows many frames.
class TickingTerminal : public ScriptedTerminal {
 public:
  double Clock() override { return now_ += 0.05; }

 private:
  double now_ = 36000;
};

// The old numbers come in any order: one of six columns after one written whole (above
// 99,999, in the picture's overflow form) leaves no digit of the wider one behind, in any frame.
TEST(RewriteIndex, AnOldNumberAfterAWiderOneLeavesNoDigitBehind) {
  std::vector<TndrRecipe> recipes;
  for (int number = 1; number <= 100200; ++number)
    recipes.push_back({(number >= 100000 ? "A " : "B ") + std::to_string(number)});
  StepProgram step(TndrProfile());
  step.folder.Write("INDEX.MME", TndrIndex(recipes));
  TickingTerminal terminal;
  Program program(step.profile, terminal, step.files);
  SortCurrentFolder(program);
  int checked = 0;
  for (const TextFrame& frame : terminal.Frames()) {
    if (FrameText(frame).find("Old recipe number:") == std::string::npos) continue;
    std::string field = FrameRow(frame, 10, 29, 9);  // up to the box
    field.erase(field.find_last_not_of(' ') + 1);
    std::string digits;
    for (char c : field)
      if (c >= '0' && c <= '9') digits += c;
    if (digits.empty()) continue;
    EXPECT_EQ(field, FormatPicture("##,###", std::stod(digits)));
    ++checked;
  }
  EXPECT_GE(checked, 2);
  EXPECT_EQ(step.folder.Read("INDEX.BAK").size(), step.folder.Read("INDEX.MME").size());
}

// A file system that spoils the sorted work file just before the rewrite reads it.
class SpoiledSortFile : public FailingFileSystem {
 public:
  // The inner file system is kept here as well, so that Open can reach the file without going
  // through itself.
  SpoiledSortFile(FileSystem& inner, std::function<std::string(std::string)> spoil)
      : FailingFileSystem(inner), inner_(inner), spoil_(std::move(spoil)) {}
  std::unique_ptr<FileHandle> Open(const std::string& path, OpenMode mode) override {
    // Only the opening for reading is caught; the sort step's own writing of the file passes
    // through unchanged.
    if (path == "TMP001.SRT" && mode == OpenMode::kRead) {
      std::string text;
      {
        // The reader lives in a block of its own so that the file is closed before it is opened
        // again for writing. Going through inner_ matters: this class's own Open would match the
        // same path again and never end.
        TextReader in(inner_.Open(path, OpenMode::kRead));
        for (std::string line; in.ReadLine(line);) text += line + "\r\n";
      }
      TextWriter out(inner_.Open(path, OpenMode::kWrite));
      out.Write(spoil_(text));
      out.Close();
    }
    return FailingFileSystem::Open(path, mode);
  }

 private:
  FileSystem& inner_;
  std::function<std::string(std::string)> spoil_;
};

TEST(RewriteIndex, AWorkFileThatWouldLoseARecipeStopsBeforeTheSwap) {
  const std::function<std::string(std::string)> spoils[] = {
      // One recipe named twice, another not at all.
      [](std::string t) {
        return t.substr(0, t.find("\r\n") + 2) + t.substr(0, t.rfind("\r\n", t.size() - 3) + 2);
      },
      // A recipe left out.
      [](std::string t) { return t.substr(t.find("\r\n") + 2); },
      // A line split in two.
      [](std::string t) { return t.replace(70, 1, "\r\n"); },
  };
  for (const auto& spoil : spoils) {
    StepProgram step(TndrProfile());
    SpoiledSortFile files(step.files, spoil);
    Program program(step.profile, step.terminal, files);
    const std::string old = TndrIndex({{"Zucchini Bread"}, {"apple pie"}, {"Chili"}});
    step.folder.Write("INDEX.MME", old);
    int code = 0;
    try {
      WorkerPool pool(2);
      RewriteWorkspace workspace(pool, kNothingHeld);
      RewriteIndex(program, {".\\", 1}, {}, workspace);
    } catch (const TrappedError& error) {
      code = error.code;
    }
    EXPECT_EQ(code, ErrorCode::kBadRecordNumber);
    EXPECT_EQ(program.state.section, 3200);
    EXPECT_EQ(step.folder.Read("INDEX.MME"), old);
    EXPECT_FALSE(step.folder.Exists("INDEX.BAK"));
  }
}

TEST(RewriteIndex, AFailureWhileWritingKeepsTheOldIndex) {
  ProgramRun run(TndrProfile());
  FailingFileSystem failing(run.files, [](const std::string& op, const std::string& path) {
    return op == "file-write" && path.find("INDEX.NEW") != std::string::npos ? ErrorCode::kDiskFull
                                                                             : 0;
  });
  run.fileSystem = &failing;
  const std::string old = TndrIndex({{"Zucchini Bread"}, {"apple pie"}});
  run.folder.Write("INDEX.MME", old);
  run.folder.Write("INDEX.BAK", "the previous backup");
  run.folder.Write("TNDR.PRM", SettingsText(kSortOnly, ".\\", {".\\"}));
  StartProcessing(run.terminal);
  EXPECT_EQ(run.Run(), 1);
  EXPECT_NE(FrameText(run.terminal.LastFrame()).find("Disk full"), std::string::npos);
  EXPECT_EQ(run.folder.Read("INDEX.MME"), old);
  EXPECT_EQ(run.folder.Read("INDEX.BAK"), "the previous backup");
}

}  // namespace
