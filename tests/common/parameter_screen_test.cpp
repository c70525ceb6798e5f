#include <gtest/gtest.h>

#include "dialogue_run.h"
#include "gmlw_profile.h"
#include "tndr_profile.h"
#include "vssl_profile.h"

using namespace dialogue_test;

namespace {

constexpr int kHighlight = 15, kNormal = 7, kBlinking = 31;

// A run that reaches the parameter screen at once: the current folder holds an index.
struct ParameterRun : ProgramRun {
  // The profile is moved into the base, so the body must not read the parameter again. Space
  // passes the opening screen and F5 leaves the path screen, which succeeds because the current
  // folder holds an index. The index needs some content, since an empty one counts as not found.
  explicit ParameterRun(ProgramProfile profile) : ProgramRun(std::move(profile)) {
    folder.Write("INDEX.MME", "x");
    terminal.Key(" ").Key(keys::F(5));
  }
  // Joins the saved lines of the option fields and skips text fields, so Tandril gives six letters
  // for its seven fields. The second bound stops the loop if fewer lines were saved.
  std::string Options() {
    std::string out;
    auto lines = SavedSettings(*this);
    for (size_t i = 0; i < profile.fields.size() && i < lines.size(); ++i)
      if (!profile.fields[i].isText) out += lines[i];
    return out;
  }
  std::string Filter() { return SavedSettings(*this)[6]; }
};

}  // namespace

TEST(ParameterScreen, EachProgramShowsItsFieldsWithTheDefaults) {
  for (ProgramProfile profile : {VsslProfile(), TndrProfile(), GmlwProfile()}) {
    ParameterRun run(profile);
    run.terminal.Key(keys::kEsc);
    EXPECT_EQ(run.Run(), 0);
    const TextFrame& shown = ShownAtLastKey(run);
    ExpectScreenFixture(shown, "parameter_screen_" + profile.shortName + ".txt");
    for (const OptionField& field : profile.fields) {
      int column = field.labelColumn;
      for (const Piece& part : field.label) {
        EXPECT_EQ(CellAt(shown, field.row, column).foreground, part.marked ? kHighlight : kNormal)
            << profile.shortName << " " << field.name << " " << part.text;
        column += int(part.text.size());
      }
      EXPECT_EQ(CellAt(shown, field.row, field.valueColumn).foreground,
                field.isText ? kHighlight : kNormal);
    }
    EXPECT_EQ(CellAt(shown, 21, 47).foreground, kBlinking);  // <ENTER>
    EXPECT_EQ(CellAt(shown, 21, 58).foreground, kBlinking);  // Begin Processing
    EXPECT_EQ(CellAt(shown, 21, 54).foreground, kNormal);
    EXPECT_EQ(CellAt(shown, 5, 13).foreground, kHighlight);  // arrows/TAB/...
    int lead = int(profile.parameterKeyLineLead.size());
    EXPECT_EQ(CellAt(shown, 25, lead + 1).foreground, kHighlight);  // <ESC>
    EXPECT_EQ(CellAt(shown, 25, lead + 6).foreground, kNormal);
  }
}

TEST(ParameterScreen, KeysMoveAndSetTheFields) {
  struct Case {
    ProgramProfile profile;
    std::vector<std::string> keys;
    std::string options;
  };
  std::vector<Case> cases = {
      {VsslProfile(), {"y", "n"}, "YNYNNYN"},
      {VsslProfile(), {keys::kShiftTab, "y", "y"}, "YYYNNYY"},
      {VsslProfile(),
       {keys::kTab, keys::kTab, keys::kTab, keys::kTab, keys::kTab, keys::kTab, keys::kTab, "Y"},
       "YYYNNYN"},
      {VsslProfile(), {keys::kBackspace, "y"}, "NYYNNYY"},
      {VsslProfile(), {keys::kLeft, keys::kUp, keys::kDown, "y"}, "NYYNNYY"},
      {VsslProfile(), {keys::kEnd, "y"}, "NYYNYYN"},
      {VsslProfile(), {"o", "y"}, "NYYNYYN"},              // "O" has the code of End
      {VsslProfile(), {keys::kEnd, "g", "y"}, "YYYNNYN"},  // "G" that of Home
      {VsslProfile(), {keys::kEnd, keys::kHome, "y"}, "YYYNNYN"},
      // "M", "6", "2" and "P" move on, "K", "H", "4" and "8" back.
      {VsslProfile(), {"m", "6", "2", "p", "k", "h", "4", "8", "n", "n"}, "NNYNNYN"},
      // F9, and "C" with the code of F9, restore the defaults; the cursor stays.
      {VsslProfile(), {"n", "n", "n", "c", "y"}, "NYYYNYN"},
      {VsslProfile(), {"y", "y", keys::F(9), "n"}, "NYNNNYN"},
      {VsslProfile(),
       {keys::F(2), keys::F(10), keys::kPgUp, keys::kPgDn, keys::kIns, keys::kDel, "x", "~", "y"},
       "YYYNNYN"},
      {GmlwProfile(), {keys::kEnd, "y"}, "NYNNYN"},
      {GmlwProfile(), {keys::kShiftTab, "y", keys::kTab, keys::kTab, "y"}, "NYYNNY"},
      // Fields 3 and 4 of the title sorter never both hold Y.
      {TndrProfile(), {keys::kTab, keys::kTab, "y", "y"}, "NYNYNN"},
      {TndrProfile(),
       {keys::kTab, keys::kTab, keys::kTab, "y", keys::kUp, keys::kUp, "y"},
       "NYYNNN"},
      {TndrProfile(), {keys::kTab, keys::kTab, "n", "n"}, "NYNNNN"},
      // Y and N do nothing on the filter field.
      {TndrProfile(), {keys::kShiftTab, "y", "n", keys::kDown, "y"}, "YYNNNN"},
  };
  for (const Case& c : cases) {
    ParameterRun run(c.profile);
    for (const std::string& key : c.keys) run.terminal.Key(key);
    run.terminal.Key(keys::kEsc);
    run.Run();
    std::string keys;
    for (const std::string& key : c.keys)
      keys += key.size() == 1 ? key : "<" + std::to_string(int(key[1])) + ">";
    EXPECT_EQ(run.Options(), c.options) << c.profile.shortName << " " << keys;
  }
}

TEST(ParameterScreen, SettingOneOfTheExclusiveFieldsRewritesTheOtherAtOnce) {
  ParameterRun run(TndrProfile());
  auto lines = Settings(run.profile, {{1, ".\\"}});
  lines[2] = lines[3] = "Y";  // as a hand-edited file may hold them
  WriteSettings(run, lines);
  run.terminal.Key(keys::kTab).Key(keys::kTab).Key(keys::kTab).Key("y").Key(keys::kEsc);
  run.Run();
  const TextFrame& shown = ShownAtLastKey(run);
  EXPECT_EQ(TextAt(shown, 12, 65, 1), "N");
  EXPECT_EQ(TextAt(shown, 13, 65, 1), "Y");
  EXPECT_EQ(run.Options(), "NYNYNN");
}

TEST(ParameterScreen, FilterFieldTakesPunctuationUntilAKeyOfTheTable) {
  struct Case {
    std::vector<std::string> keys;  // typed on field 7
    std::string filter;
    std::string options;  // after one more "y" on the field the editor left the cursor on
  };
  std::vector<Case> cases = {
      {{"~", ",", keys::kTab}, "~,", "YYNNNN"},
      {{"~", ",", keys::kEnter}, "~,", "YYNNNN"},
      {{"!", "!", "!", "!", "!", "!", "!", "!", "!", "!", "!", "!", "!", "!", "!"},
       std::string(15, '!'),
       "YYNNNN"},
      {{"-", keys::kBackspace}, "-", "NYNNNY"},  // Backspace moves back, deleting nothing
      {{"-", keys::kEsc, "k", "a", "+", keys::kDown}, "-+", "YYNNNN"},
      {{"-", "K"}, "-", "NYNNNY"},  // not upper-cased: only "K" has the code of Left
      {{" ", "\"", "}", keys::kTab}, " \"}", "YYNNNN"},
      {{"@", "#", keys::kTab}, "@#", "YYNNNN"},      // the first character is only text
      {{"-", "@", "+", keys::kTab}, "+", "YYNNNN"},  // "@" ends the editor as F6: nothing
      // A paste types its filter characters and nothing else; none of them acts as a key.
      {{keys::Pasted("a-b?c;"), keys::kTab}, "-?;", "YYNNNN"},
      {{"-", keys::Pasted("+K@"), keys::kTab}, "-+@", "YYNNNN"},
      {{keys::Pasted(std::string(20, '!'))}, std::string(15, '!'), "YYNNNN"},
      {{keys::Pasted("abc")}, "", "NYNNNN"},  // nothing for the field: the "y" finds it there
  };
  for (const Case& c : cases) {
    ParameterRun run(TndrProfile());
    run.terminal.Key(keys::kShiftTab);
    for (const std::string& key : c.keys) run.terminal.Key(key);
    run.terminal.Key("y").Key(keys::kEsc);
    run.Run();
    std::string filter = c.filter + std::string(15 - c.filter.size(), ' ');
    EXPECT_EQ(run.Filter(), filter) << c.filter;
    EXPECT_EQ(run.Options(), c.options) << c.filter;
    const TextFrame& shown = ShownAtLastKey(run);
    EXPECT_EQ(TextAt(shown, 18, 51, 16), filter + ">") << c.filter;
    EXPECT_EQ(CellAt(shown, 18, 51).foreground, kHighlight);
  }
}

TEST(ParameterScreen, FilterCharactersWithTheCodesOfFunctionKeysAlsoAct) {
  {
    // "?" has the code of F5: back to the path screen.
    ParameterRun run(TndrProfile());
    run.terminal.Key(keys::kShiftTab).Type("~?").Key(keys::kEsc);
    run.Run();
    EXPECT_EQ(run.Filter(), "~?" + std::string(13, ' '));
    EXPECT_EQ(TextAt(ShownAtLastKey(run), 6, 6, 20), "Output from Tandril:");
  }
  {
    // ";" has the code of F1: the field's help page.
    ParameterRun run(TndrProfile());
    std::vector<int> helped;
    run.profile.fieldHelp = [&](Program&, int field) { helped.push_back(field); };
    run.terminal.Key(keys::kShiftTab).Type("~;").Key(keys::kEsc);
    run.Run();
    EXPECT_EQ(run.Filter(), "~;" + std::string(13, ' '));
    EXPECT_EQ(helped, std::vector<int>{7});
  }
}

TEST(ParameterScreen, AValueFromAHandEditedFileStaysUntilReplaced) {
  ParameterRun run(GmlwProfile());
  auto lines = Settings(run.profile, {{1, ".\\"}});
  lines[2] = "X";
  lines[4] = "X";
  WriteSettings(run, lines);
  run.terminal.Key(keys::kTab)
      .Key(keys::kTab)
      .Key(keys::kTab)
      .Key(keys::kTab)
      .Key("y")
      .Key(keys::kEsc);
  run.Run();
  EXPECT_EQ(run.Options(), "NYXNYN");
  EXPECT_EQ(TextAt(ShownAtLastKey(run), 13, 64, 3), "<X>");
}

TEST(ParameterScreen, F5AndBackKeepTheValuesAndTheField) {
  ParameterRun run(VsslProfile());
  run.terminal.Key(keys::kDown).Key(keys::kDown).Key("n").Key(keys::F(5)).Key(keys::kTab);
  run.terminal.Key(keys::F(5)).Key("?").Key(keys::F(5)).Key("y").Key(keys::kEsc);
  run.Run();
  EXPECT_EQ(run.Options(), "NYNYNYN");
}

TEST(ParameterScreen, F1ShowsTheFieldsHelpPageThenTheScreenAgain) {
  {
    ParameterRun run(GmlwProfile());
    std::vector<int> helped;
    run.profile.fieldHelp = [&](Program&, int field) { helped.push_back(field); };
    run.terminal.Key(keys::kDown).Key(keys::kDown).Key(keys::F(1)).Key(keys::kEnd);
    run.terminal.Key(";").Key(keys::kEsc);
    run.Run();
    EXPECT_EQ(helped, (std::vector<int>{3, 5}));
    EXPECT_EQ(TextAt(ShownAtLastKey(run), 4, 8, 40), "Please fill in the following parameters:");
  }
  {
    // Until a program has its pages: the plain frame and the prompt.
    ParameterRun run(VsslProfile());
    run.terminal.Key(keys::F(1)).Key(keys::kEsc);
    EXPECT_EQ(run.Run(), 0);
    const TextFrame& shown = ShownAtLastKey(run);
    EXPECT_EQ(TextAt(shown, 24, 18, 52), "Press any key to continue or <ESCAPE> to abort . . .");
    EXPECT_EQ(TextAt(shown, 4, 1, 80), std::string(80, ' '));
    EXPECT_TRUE(run.terminal.Finished());
  }
}

TEST(ParameterScreen, TheCursorBlinksBetweenTheMarkAndTheValue) {
  for (ProgramProfile profile : {VsslProfile(), TndrProfile()}) {
    ParameterRun run(profile);
    run.terminal.Key(keys::kShiftTab).Pause(1.5).Key(keys::kEsc);
    run.Run();
    const OptionField& last = profile.fields.back();
    std::string seen;
    int colour = -1;
    for (const TextFrame& frame : run.terminal.Frames()) {
      if (TextAt(frame, 4, 8, 6) != "Please") continue;
      char c = char(CellAt(frame, last.row, last.valueColumn).byte);
      if (seen.empty() || seen.back() != c) seen += c;
      if (c == '_') colour = CellAt(frame, last.row, last.valueColumn).foreground;
    }
    // About every 0.15 seconds: nine or ten toggles in one and a half.
    EXPECT_GE(seen.size(), 8u) << seen;
    EXPECT_LE(seen.size(), 11u) << seen;
    EXPECT_EQ(colour, last.isText ? kHighlight : kNormal) << profile.shortName;
  }
}
