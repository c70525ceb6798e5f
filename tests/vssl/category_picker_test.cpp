/*
 * Drives the category picker with scripted keys, for a recipe whose category Tex-Mex is not in the
 * table. A bench builds a numbered table, queues the keys and runs one pick; the tests then
 * compare the returned slot, the replace list, the search-and-replace switch and the last frame.
 * That frame is the one shown as the last key was awaited, so it tells which name was selected
 * just before the pick ended, while the program's screen tells what is left afterwards.
 */
#include "category_picker.h"

#include <gtest/gtest.h>

#include "category_table.h"
#include "host_file_system.h"
#include "keys.h"
#include "program.h"
#include "replace_list.h"
#include "scripted_terminal.h"
#include "vssl_profile.h"
#include "vssl_test_data.h"

namespace {

struct PickerBench {
  explicit PickerBench(int names) {
    program.state.keyTable = SetupKeyTable();
    // The zero before a single digit keeps the names in the same order as text and as numbers:
    // Cat09 comes before Cat10.
    for (int n = 1; n <= names; ++n) table.Add((n < 10 ? "Cat0" : "Cat") + std::to_string(n));
    options.searchReplace = true;
  }
  CategorySlot Pick(const std::vector<std::string>& keys) {
    // The whole script is queued before the picker runs, so it has to end with a key that closes
    // the picker, such as ENTER, DEL or ESC.
    for (const std::string& k : keys) terminal.Key(k);
    CategoryPicker picker(program, table, list, options);
    return picker.Pick(vssl_test::MakeRecord({"Chili con carne", {"Tex-Mex"}}),
                       MakeSlot("Tex-Mex"));
  }
  // The list row of the last frame shown, from column 66.
  std::string Shown(int row) const {
    // Rows and columns count from 1 and the frame's elements from 0, hence the - 1 on both.
    // Columns 66 to 76 are the 11 characters of a name, without the box's sides.
    std::string out;
    for (int c = 66; c < 77; ++c)
      out += char(terminal.LastFrame()[size_t(row - 1)][size_t(c - 1)].byte);
    return out;
  }

  ProgramProfile profile = VsslProfile();
  TempFolder folder;
  HostFileSystem files{folder.Path()};
  ScriptedTerminal terminal;
  Program program{profile, terminal, files};
  CategoryTable table;
  ReplaceList list;
  RuleOptions options;
};

struct PickerCase {
  const char* name;
  int tableNames;
  std::vector<std::string> keys;
  std::string selectedBeforeLastKey;  // row 4 of the list when the last key came
  std::string result;                 // the slot's new text
  bool learned;                       // a pair was appended (slot, result)
  bool searchReplaceAfter = true;
};

// GoogleTest finds this overload by the parameter's type and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const PickerCase& c, std::ostream* os) {
  *os << c.name;
}

class PickerKeys : public ::testing::TestWithParam<PickerCase> {};

TEST_P(PickerKeys, MoveChooseSkipDeleteOrEscape) {
  const PickerCase& c = GetParam();
  PickerBench bench(c.tableNames);
  CategorySlot result = bench.Pick(c.keys);
  // Row 4 is the top of the list and holds the selection, since the names scroll past it.
  EXPECT_EQ(bench.Shown(4), SlotText(MakeSlot(c.selectedBeforeLastKey)));
  EXPECT_EQ(SlotText(result), SlotText(MakeSlot(c.result)));
  // The list counts 1 with nothing learned, so a learned pair is entry 2. ASSERT ends the test
  // here on a wrong count, before entry 2 is read.
  ASSERT_EQ(bench.list.Count(), c.learned ? 2 : 1);
  if (c.learned) {
    EXPECT_EQ(SlotText(bench.list.Entry(2).oldName), "Tex-Mex    ");
    EXPECT_EQ(bench.list.Entry(2).newName, MakeSlot(c.result));
  }
  EXPECT_EQ(bench.options.searchReplace, c.searchReplaceAfter);
  // A key left over would mean that the picker closed before the script's last key.
  EXPECT_EQ(bench.terminal.PendingKeys(), 0u);
}

using namespace keys;
const std::string kSkip = "  SKIP IT  ";

// SKIP IT is place 0 and a page is ten places, cut off at either end. In PgUpFromTheEnd the
// selection goes 0, 10, 20, 25, then 15 and 5, so Cat05 is chosen. A deletion is learned too, with
// a blank new name, whereas skipping or ESC leaves Tex-Mex in the slot and appends no pair. The
// case names become test names, so they must be unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Table, PickerKeys,
    ::testing::Values(
        PickerCase{"EnterOnSkipLearnsNothing", 25, {kEnter}, kSkip, "Tex-Mex", false},
        PickerCase{"DownEnterChooses", 25, {kDown, kEnter}, "Cat01", "Cat01", true},
        PickerCase{"UpStopsAtSkip", 25, {kUp, kLeft, kBackspace, kEnter}, kSkip, "Tex-Mex", false},
        PickerCase{"PgDnStopsAtTheLastName",
                   25,
                   {kPgDn, kPgDn, kPgDn, kPgDn, kEnter},
                   "Cat25",
                   "Cat25",
                   true},
        PickerCase{"PgUpFromTheEnd",
                   25,
                   {kPgDn, kPgDn, kPgDn, kPgUp, kPgUp, kEnter},
                   "Cat05",
                   "Cat05",
                   true},
        PickerCase{"PgUpBelowTenGoesToSkip",
                   25,
                   {kPgDn, kDown, kPgUp, kPgUp, kPgUp, kEnter},
                   kSkip,
                   "Tex-Mex",
                   false},
        PickerCase{"DownStopsAtTheLastName",
                   3,
                   {kDown, kRight, kTab, kDown, kDown, kEnter},
                   "Cat03",
                   "Cat03",
                   true},
        PickerCase{"HomeStartsAgain", 25, {kPgDn, kDown, kHome, kEnter}, kSkip, "Tex-Mex", false},
        PickerCase{"DelDeletes", 25, {kDown, kDel}, "Cat01", "", true},
        PickerCase{"LetterSDoesNotDelete", 25, {"s", "S", kEnter}, kSkip, "Tex-Mex", false},
        PickerCase{"F1AndInsDoNothing", 25, {kDown, F(1), kIns, kEnter}, "Cat01", "Cat01", true},
        PickerCase{"CharactersActByTheirCodes",
                   25,
                   {"p", "6", "2", "8", "q", kEnter},
                   "Cat12",
                   "Cat12",
                   true},
        PickerCase{
            "EscSwitchesSearchReplaceOff", 25, {kDown, kEsc}, "Cat01", "Tex-Mex", false, false},
        PickerCase{"EmptyTableOnlySkips", 0, {kDown, kPgDn, kEnter}, kSkip, "Tex-Mex", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CategoryPicker, KeysTypedBeforeItOpensAreThrownAway) {
  PickerBench bench(25);
  // Had these counted, the two downs would reach Cat02 and DEL would end the pick with a blank
  // slot.
  bench.terminal.TypedAhead(kDown).TypedAhead(kDown).TypedAhead(kDel);
  CategorySlot result = bench.Pick({kDown, kEnter});
  EXPECT_EQ(SlotText(result), SlotText(MakeSlot("Cat01")));
  EXPECT_EQ(bench.list.Count(), 2);
}

TEST(CategoryPicker, ShowsRecipeCategoryListAndKeysThenErasesThem) {
  PickerBench bench(25);
  bench.Pick({kPgDn, kEnter});
  const TextFrame& shown = bench.terminal.LastFrame();
  auto text = [&](int row, int column, int count) {
    std::string out;
    for (int c = column; c < column + count; ++c)
      out += char(shown[size_t(row - 1)][size_t(c - 1)].byte);
    return out;
  };
  EXPECT_EQ(text(16, 1, 25), "Recipe  : Chili con carne");
  EXPECT_EQ(text(17, 1, 60), "Category: Tex-Mex     does not exist on the category table. ");
  // "does not exist" starts in column 23, after the 10 characters of the label, the 11 of the slot
  // and a blank. The blink is the 16 added to colour 15.
  EXPECT_EQ(shown[16][22].foreground, 15 + 16) << "\"does not exist\" blinks";
  EXPECT_EQ(shown[16][37].foreground, 7);
  EXPECT_EQ(text(19, 1, 66), "Use the PG UP/DN & ARROWS then <ENTER> to select a valid category.");
  EXPECT_EQ(text(20, 1, 59), "Select SKIP IT to skip this category or <DEL> to delete it.");
  EXPECT_EQ(text(21, 1, 35), "Use <ESC> to turn off this feature.");
  EXPECT_EQ(shown[18][8].foreground, 15) << "key names in the Highlight colours";
  EXPECT_EQ(shown[18][0].foreground, 7);
  EXPECT_EQ(text(3, 65, 13), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(text(14, 65, 13), "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
  // The literal is split because C and a are hex digits, which the \xB3 escape would otherwise
  // take in.
  EXPECT_EQ(text(4, 65, 13),
            "\xB3"
            "Cat10      \xB3");
  EXPECT_EQ(text(13, 66, 11), "Cat19      ");
  EXPECT_EQ(shown[3][65].background, 7) << "the selected row in the Bar colours";
  EXPECT_EQ(shown[3][65].foreground, 0);
  EXPECT_EQ(shown[4][65].background, 0);

  // The frame above was kept from before the last key; this is the screen after the pick, where
  // the message rows and the box's 13 columns must be blank again.
  const Screen& after = bench.program.screen;
  for (int row : {16, 17, 19, 20, 21}) EXPECT_EQ(after.RowText(row), std::string(80, ' '));
  for (int row = 3; row <= 14; ++row) EXPECT_EQ(after.Text(row, 65, 13), std::string(13, ' '));
}

}  // namespace
