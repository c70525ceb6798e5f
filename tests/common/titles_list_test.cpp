/*
 * Checks the writing of TITLES.TXT from lines that are already sorted, together with the progress
 * box shown meanwhile. Work lines are built with ListWorkLine and reach WriteTitlesList as
 * SortedLines, either through StringLines, held in memory or spilled to TMP001.SRT, or through a
 * SortedFile opened on that name. The list then consists of the caller's leading lines, the
 * heading and one row for each title. Failures are expected to arrive as a TrappedError.
 */
#include "titles_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gmlw_profile.h"
#include "sorted_file.h"
#include "step_program.h"
#include "string_lines.h"
#include "tndr_profile.h"
#include "work_file_line.h"

namespace {

using Lines = std::vector<std::string>;

// Exactly 60 characters (6 + 53 + 1), with the "!" last, so a title cut one column short would
// show.
const std::string kTitle60 = "Sixty " + std::string(53, 'x') + "!";

// Three titles as a sorted work file holds them, the last with a number too wide for its
// columns.
Lines SortedLinesFixture() {
  // The first argument is the sort key and does not appear in the list. The first two lines share
  // a key, and their order here is the order expected in the output.
  return {ListWorkLine("APPLE PIE", "Apple Pie", 1, "C:\\MM\\"),
          ListWorkLine("APPLE PIE", "apple pie", 1234, ".\\"),
          ListWorkLine("SIXTY", kTitle60, 123456, "/HOME/ME/MM/")};
}
std::string SortedFixture() {
  return CrLfText(SortedLinesFixture());
}

// The empty third entry is the blank line between the heading and the titles.
const Lines kHeading = {"Title" + std::string(56, ' ') + "Number Database",
                        "-----" + std::string(56, ' ') + "------ --------", ""};

// Uses kTitle60, so it must stay below it: these constants are initialised in the order they are
// written. The number 123456 overflows its picture and moves the folder two columns right.
const Lines kListLines = {
    "Apple Pie" + std::string(51, ' ') + "      1 C:\\MM\\",
    "apple pie" + std::string(51, ' ') + "  1,234 .\\",
    kTitle60 + " %123,456 /HOME/ME/MM/",
};

const Lines kOptionLines = {
    "      Ignore special characters such as !@#$%^&*() ? : <Y>",
    "",
    "      Ignore numerics such as 0123456789 ?           : <N>",
    "",
    "      Include subset matches which start the same ?  : <N>",
    "",
    "      Include recipes flagged for deletion ?         : <Y>",
    "",
    "",
};

Lines Join(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

}  // namespace

// The lines held as entries, or read from the sorted file a spilled sort leaves.
TEST(TitlesList, WritesTheLinesBeforeTheHeadingAndOneLinePerSortedTitle) {
  struct Case {
    ProgramProfile profile;
    Lines before;
    bool held;
  } cases[] = {{TndrProfile(), {}, true},
               {TndrProfile(), {}, false},
               {GmlwProfile(), kOptionLines, true},
               {GmlwProfile(), kOptionLines, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile.shortName + (c.held ? " held" : " spilled"));
    StepProgram step(c.profile);
    step.program.state.outputPath = "OUT\\";
    step.folder.MakeFolder("out");
    // The old file is longer than the new list, so any of it left unerased would show up in the
    // comparison. The path "OUT\" has to find the folder "out".
    step.folder.Write("out/TITLES.TXT",
                      "an older list, longer than the new one\r\n" + SortedFixture());
    WorkerPool pool(3);
    StringLines lines(SortedLinesFixture());
    std::unique_ptr<SortedLines> sorted = lines.Sorted(
        step.program.files, pool, c.held ? SortedInto::kMemoryWhereTheyFit : SortedInto::kOutput);
    WriteTitlesList(step.program, c.before, 3, *sorted, pool);
    EXPECT_EQ(step.folder.Read("out/TITLES.TXT"), CrLfText(Join({c.before, kHeading, kListLines})));
    // The spilled sort file is still there after the list is written; WriteTitlesList does not
    // delete it.
    EXPECT_EQ(step.folder.Exists("TMP001.SRT"), !c.held);

    // This box is 42 columns wide with its edges, from column 13 to 54. All 3 of 3 titles are
    // written, so the final figures are 3 and 100.00%.
    const Screen& s = step.program.screen;
    EXPECT_EQ(s.Text(11, 13, 42),
              char(186) + std::string(" Saving sorted titles list:          3  ") + char(186));
    EXPECT_EQ(s.Text(12, 13, 42),
              char(186) + std::string(26, ' ') + ":     100.00%" + std::string(1, ' ') + char(186));
    const std::string corners = {char(201), char(187), char(200), char(188)};
    EXPECT_EQ(s.Text(9, 13, 1) + s.Text(9, 54, 1) + s.Text(14, 13, 1) + s.Text(14, 54, 1), corners);
    EXPECT_EQ(s.Text(9, 55, 1), " ");
  }
}

TEST(TitlesList, AnEmptyWorkFileGivesOnlyTheHeadingAndNoFigures) {
  StepProgram step(GmlwProfile());
  step.program.state.outputPath = ".\\";
  WorkerPool pool(2);
  // Built before TMP001.SRT is written, so the constructor must not need the file to exist.
  SortedFile sorted(step.program.files, "TMP001.SRT", 0);
  step.folder.Write("TMP001.SRT", "");
  WriteTitlesList(step.program, kOptionLines, 0, sorted, pool);
  EXPECT_EQ(step.folder.Read("TITLES.TXT"), CrLfText(Join({kOptionLines, kHeading})));
  // With a total of 0 there is no share to work out, so both figure columns stay blank after their
  // colons.
  EXPECT_EQ(step.program.screen.Text(11, 42, 12), std::string(12, ' '));
  EXPECT_EQ(step.program.screen.Text(12, 41, 12), std::string(12, ' '));
}

TEST(TitlesList, FailuresGoToTheCallerAndAMissingWorkFileLeavesTheOldList) {
  struct Case {
    const char* what;
    bool sortedThere;
    std::string operation;
    int code;
  } cases[] = {{"no sorted work file", false, "", ErrorCode::kFileNotFound},
               {"a full disk", true, "file-write", ErrorCode::kDiskFull},
               {"a list that cannot be closed", true, "file-close", ErrorCode::kDeviceIoError}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StepProgram step(TndrProfile());
    step.program.state.outputPath = ".\\";
    if (c.sortedThere) step.folder.Write("TMP001.SRT", SortedFixture());
    step.folder.Write("TITLES.TXT", "the old list\r\n");
    // Limiting the rule to paths with TITLES lets the sort file be read normally. In the first
    // case the operation is empty, and the error comes from the absent file itself.
    step.failing.SetRule([&](const std::string& operation, const std::string& path) {
      return operation == c.operation && path.find("TITLES") != std::string::npos ? c.code : 0;
    });
    try {
      WorkerPool pool(2);
      // Built inside the try, so an error from opening the sort file counts whether it comes from
      // the constructor or from the later reading.
      SortedFile sorted(step.program.files, "TMP001.SRT", 3);
      WriteTitlesList(step.program, {}, 3, sorted, pool);
      ADD_FAILURE() << "the failure was not reported";
    } catch (const TrappedError& e) {
      EXPECT_EQ(e.code, c.code);
    }
    // The sort file has to be found before TITLES.TXT is opened for writing, or the old list would
    // be lost. For the other two cases the content left behind is not checked.
    if (!c.sortedThere) {
      EXPECT_EQ(step.folder.Read("TITLES.TXT"), "the old list\r\n");
    }
  }
}
