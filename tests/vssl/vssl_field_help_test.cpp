/*
 * Runs VsslFieldHelp against a scripted terminal and checks the help page it leaves on the
 * program's screen: text, position and colours. The key that ends a page is queued before the
 * call, which returns on an ordinary key but throws ProgramEnd on ESC. Every call gets a fresh
 * HelpBench, so options, screen and pending keys do not carry over from one page to the next.
 */
#include "vssl_field_help.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host_file_system.h"
#include "program.h"
#include "program_run.h"
#include "scripted_terminal.h"
#include "settings.h"
#include "vssl_profile.h"

namespace {

struct HelpBench {
  HelpBench() {
    program.state.keyTable = SetupKeyTable();
    program.state.version = "1.02";
    SetDefaultOptions(program);
    program.state.outputPath = "D:\\LISTS\\";
  }
  std::string Row(int row) const {
    std::string s = program.screen.RowText(row);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  // The program is constructed from profile, terminal and files, so these must be declared before
  // it, and folder before files.
  ProgramProfile profile = VsslProfile();
  TempFolder folder;
  HostFileSystem files{folder.Path()};
  ScriptedTerminal terminal;
  Program program{profile, terminal, files};
};

// The root is RU_FIXTURES, or else tests under the working directory. Binary mode keeps the line
// ends as stored. A file that cannot be opened gives an empty text, so it shows up as a failed
// comparison.
std::string FixtureText(const std::string& name) {
  const char* root = std::getenv("RU_FIXTURES");
  std::ifstream in(std::string(root ? root : "tests") + "/fixtures/vssl/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(VsslFieldHelp, FirstPageMatchesItsScreen) {
  HelpBench b;
  b.terminal.Type("x");
  VsslFieldHelp(b.program, 1);
  EXPECT_EQ(FrameText(b.program.screen.Frame()), FixtureText("help_page_1.txt"));
  const Screen& s = b.program.screen;
  EXPECT_EQ(s.Cell(10, 6).foreground, 15) << "the prompt in the Highlight colours";
  EXPECT_EQ(s.Cell(10, 69).foreground, 15);
  EXPECT_EQ(s.Cell(14, 45).foreground, 7);
  EXPECT_EQ(s.Cell(14, 46).foreground, 15) << "the output folder and file name highlighted";
  EXPECT_EQ(s.Cell(14, 63).foreground, 15);
  EXPECT_EQ(s.Cell(14, 64).foreground, 7);
  EXPECT_EQ(s.Cell(24, 18).foreground, 15);
  EXPECT_EQ(b.terminal.PendingKeys(), 0u);
}

TEST(VsslFieldHelp, EachPageStandsAtItsFieldWithItsValue) {
  struct Page {
    int field;
    std::string prompt;  // at the field's row and label column
    std::string last;    // the last line of the page's text
  };
  const Page pages[] = {
      {2, "Zap categories in recipes ?                                : <Y>",
       "   Set this to N if you do not want to zap categories within your recipes."},
      {3, "Enable search/replace feature ?                      : <Y>",
       "   Set this to N if you do not want to enable the search/replace feature."},
      {4, "Remove invalid categories from recipes ?             : <N>",
       "   Set this to N if you do not want to remove invalid categories from recipes."},
      {5, "Change subset categories ?                           : <N>",
       "   Set this to N if you do not want to change subset categories."},
      {6, "Remove duplicate categories within a recipe ?        : <X>",
       "   Set this to N if you do not want to delete duplicate categories."},
      {7, "Add category None to recipes with no categories ?    : <N>",
       "   Meal-Master 8.0 (tm) search command to find recipes with no category."},
  };
  for (const Page& p : pages) {
    HelpBench b;
    // Index 5 is field 6, as the fields count from 1. X is neither Y nor N, so <X> on that page
    // shows that the value comes from the state.
    b.program.state.optionValues[5] = "X";
    b.terminal.Type("x");
    VsslFieldHelp(b.program, p.field);
    const OptionField& f = b.profile.fields[size_t(p.field - 1)];
    EXPECT_EQ(b.program.screen.Text(f.row, f.labelColumn, int(p.prompt.size())), p.prompt);
    // Searches upward from row 23 for the last line with text; the field's own row stops it if
    // nothing stands below.
    int last = 23;
    while (last > f.row && b.Row(last).empty()) --last;
    EXPECT_EQ(b.Row(last), p.last) << "page " << p.field;
  }
  HelpBench b;
  b.terminal.Type("x");
  VsslFieldHelp(b.program, 5);
  EXPECT_EQ(b.Row(19),
            "   Appetizer would become Appetizers if Appetizers is in the category table.");
  // Three blanks put Appetizer in columns 4 to 12, a plain blank in 13, and Appetizers from column
  // 27.
  EXPECT_EQ(b.program.screen.Cell(19, 4).foreground, 15);
  EXPECT_EQ(b.program.screen.Cell(19, 13).foreground, 7);
  EXPECT_EQ(b.program.screen.Cell(19, 27).foreground, 15);
  HelpBench six;
  six.terminal.Type("x");
  VsslFieldHelp(six.program, 6);
  // Read with Text, since Row would drop the blank that ends these 76 cells.
  EXPECT_EQ(six.program.screen.Text(18, 1, 76),
            "   Setting this option to Y will cause a duplicate category within the same ");
}

TEST(VsslFieldHelp, EscapeAbortsAndSavesTheSettings) {
  HelpBench b;
  b.terminal.Key(keys::kEsc);
  try {
    VsslFieldHelp(b.program, 3);
    // Reached only if the call returns; FAIL then leaves the test, so the checks below run only
    // after ProgramEnd was caught.
    FAIL() << "ESC returned to the parameter screen";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_TRUE(b.program.state.abortFlag);
  EXPECT_TRUE(b.folder.Exists("VSSL.PRM"));
}

}  // namespace
