/*
 * Plays scripted keys to the path screen and judges it by the last frame shown and by the settings
 * file left behind. A test first makes its folders and settings, then queues the keys, and only
 * then calls Run, which takes the keys in order. The opening space gets past the screen that comes
 * first, and the closing Esc ends the run and saves. Slot 0 of the saved paths is the output
 * folder, on screen row 6; slots from 1 up are databases, ten to a page from row 9 down.
 */
#include <gtest/gtest.h>

#include "ascii_case.h"
#include "dialogue_run.h"
#include "failing_file_system.h"
#include "gmlw_profile.h"
#include "tndr_profile.h"
#include "vssl_profile.h"

using namespace dialogue_test;

namespace {

constexpr int kHighlight = 15, kNormal = 7, kBlinking = 31;

// Makes the folders D1, D2 and so on in the run's own folder and returns the matching slots for
// Settings. A count of 2 gives {1, "D1\"} and {2, "D2\"}; numbering starts at 1 because slot 0 is
// the output path. Call it before Run, since the screen checks the folders as it draws them.
std::vector<std::pair<int, std::string>> Databases(const ProgramRun& run, int count) {
  std::vector<std::pair<int, std::string>> slots;
  for (int i = 1; i <= count; ++i) {
    MakeDatabase(run, "D" + std::to_string(i));
    slots.push_back({i, "D" + std::to_string(i) + "\\"});
  }
  return slots;
}

}  // namespace

// No settings are written here, so the screen has to come up from the defaults alone. The index in
// the current folder lets the first database row show its hint instead of an error.
TEST(PathScreen, FirstRunWithAnIndexInTheCurrentFolder) {
  ProgramRun run(VsslProfile());
  run.folder.Write("INDEX.MME", "x");
  run.terminal.Key(" ").Key(keys::kEsc);
  EXPECT_EQ(run.Run(), 0);
  const TextFrame& shown = ShownAtLastKey(run);
  ExpectScreenFixture(shown, "path_screen_first_run.txt");
  // Rows and columns count from 1, so row 25 is the bottom line and column 80 the right edge.
  struct Colour {
    int row, column, foreground;
  } colours[] = {
      {4, 6, kHighlight},  // heading
      {4, 53, kNormal},    // its example
      {6, 6, kHighlight},  // output label
      {6, 30, kNormal},    // the current-folder hint
      {9, 6, kHighlight},  // database label
      {9, 27, kNormal},    // INDEX.MME in current directory
      {20, 6, kNormal},    {20, 11, kHighlight}, {21, 4, kNormal},
      {21, 42, kBlinking}, {21, 46, kNormal},    {21, 50, kBlinking},
      {25, 3, kHighlight}, {25, 8, kNormal},     {8, 4, kNormal},  // database box
      {5, 4, kNormal},                                             // output box
      {2, 1, kHighlight},                                          // outer double box
  };
  for (const Colour& c : colours)
    EXPECT_EQ(CellAt(shown, c.row, c.column).foreground, c.foreground) << c.row << "," << c.column;
  EXPECT_EQ(CellAt(shown, 1, 1).background, 7);
  EXPECT_EQ(CellAt(shown, 23, 80).background, 7);
}

// Leaving a field upper-cases its text and closes it with a separator: a backslash, or a slash
// where the text uses slashes. One that is already there is not doubled, and a lone separator
// counts as empty. The first character typed replaces the stored text, while a Backspace first
// keeps it for editing: "C:\MM\" loses its last character, takes D and is closed again as
// "C:\MMD\".
TEST(PathScreen, LeavingAFieldStoresItsCompletedText) {
  struct Case {
    std::string stored;
    std::string typed;
    std::string saved;
  } cases[] = {
      {"", "c:\\mm", "C:\\MM\\"},
      {"", "\\", ""},
      {"", ".", ".\\"},
      {"", "/home/me/mm", "/HOME/ME/MM/"},
      {"", "mm/db/", "MM/DB/"},
      {"C:\\MM\\", "d", "D\\"},
      {"C:\\MM\\", "\bD", "C:\\MMD\\"},
      {"C:\\MM\\", "\b\b\b\b\b\bX", "X\\"},
      {"",
       "a}~\x82"
       "b",
       "AB\\"},  // "}", "~" and bytes above 126 are not typed
      {"", std::string(60, 'a'), std::string(51, 'A') + "\\"},
  };
  for (const Case& c : cases) {
    ProgramRun run(VsslProfile());
    WriteSettings(run, Settings(run.profile, {{1, c.stored}}));
    // The cursor starts in the output field, so the first Tab reaches database row 1 and the
    // second commits what was typed there.
    run.terminal.Key(" ").Key(keys::kTab).Type(c.typed).Key(keys::kTab).Key(keys::kEsc);
    run.Run();
    EXPECT_EQ(SavedPath(run, 1), c.saved) << c.typed;
  }
  // The output field of each program takes up to column 74.
  for (ProgramProfile profile : {VsslProfile(), TndrProfile(), GmlwProfile()}) {
    ProgramRun run(profile);
    run.terminal.Key(" ").Type(std::string(60, 'o')).Key(keys::kTab).Key(keys::kEsc);
    run.Run();
    // The last column is kept for the closing separator. An output field that starts at column 27
    // takes 75 - 27 = 48 letters, in columns 27 to 74, and the separator lands in column 75. The
    // database rows follow the same limit: from column 24 they take 51 letters.
    EXPECT_EQ(SavedPath(run, 0), std::string(size_t(75 - profile.outputColumn), 'O') + "\\");
  }
}

// A paste acts like typing: as the first input it replaces the stored text, after a Backspace it
// is added to it, and later keys go on from its end. With "C:\MM\" stored, Backspace leaves
// "C:\MM", the paste makes "C:\MMX/Y", and the text now holding a slash is closed with one. A
// paste with no usable character does not count as input, so the stored path stays.
TEST(PathScreen, APasteTypesWhatTheFieldTakes) {
  struct Case {
    std::string stored;
    std::vector<std::string> keys;  // on the first database row
    std::string saved;
  } cases[] = {
      {"C:\\MM\\", {keys::Pasted("/home/me/mm")}, "/HOME/ME/MM/"},
      {"C:\\MM\\", {keys::kBackspace, keys::Pasted("x/y")}, "C:\\MMX/Y/"},
      {"", {keys::Pasted("a}~b"), "c", keys::Pasted("d")}, "ABCD\\"},
      {"", {keys::Pasted(std::string(60, 'a'))}, std::string(51, 'A') + "\\"},
      {"C:\\MM\\", {keys::Pasted("}~")}, "C:\\MM\\"},  // nothing the field takes
  };
  for (const Case& c : cases) {
    ProgramRun run(VsslProfile());
    WriteSettings(run, Settings(run.profile, {{1, c.stored}}));
    run.terminal.Key(" ").Key(keys::kTab);
    for (const std::string& key : c.keys) run.terminal.Key(key);
    run.terminal.Key(keys::kTab).Key(keys::kEsc);
    run.Run();
    EXPECT_EQ(SavedPath(run, 1), c.saved) << c.saved;
  }
}

// A value is committed when the cursor leaves its field, not as it is typed. OUT is committed by
// the first Tab; the second goes on to row 2, where the unfinished text is still uncommitted when
// Esc comes, so slot 2 is saved empty.
TEST(PathScreen, EscWhileTypingKeepsTheCommittedValues) {
  ProgramRun run(GmlwProfile());
  MakeDatabase(run, "DB");
  run.folder.MakeFolder("OUT");
  WriteSettings(run, Settings(run.profile, {{0, "DB\\"}, {1, "DB\\"}}));
  run.terminal.Key(" ").Type("OUT").Key(keys::kTab).Key(keys::kTab).Type("NEW\\PA");
  run.terminal.Key(keys::kEsc);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(SavedPath(run, 0), "OUT\\");
  EXPECT_EQ(SavedPath(run, 1), "DB\\");
  EXPECT_EQ(SavedPath(run, 2), "");
}

TEST(PathScreen, ChecksShowTheirMessagesOnTheRow) {
  struct Case {
    ProgramProfile profile;
    std::string entry;
    int column;
    std::string message;
    int foreground;
  };
  // The error messages are set flush right. In two of the programs they end in column 75: 34
  // characters from column 42, or 16 from column 60. The third puts a blank in front and ends one
  // column later, in 76.
  std::vector<Case> cases = {
      {VsslProfile(), "EMPTY\\", 42, "[INDEX.MME not found in this path]", kBlinking},
      {VsslProfile(), "ZERO\\", 42, "[INDEX.MME not found in this path]", kBlinking},
      {VsslProfile(), "NOPE\\", 60, "[Path not found]", kBlinking},
      {TndrProfile(), "NOPE\\NOR\\", 60, "[Path not found]", kBlinking},
      {GmlwProfile(), "NOPE\\", 60, " [Path not found]", kBlinking},
      // A drive letter that names no drive, here or on the machines the tests run on.
      {VsslProfile(), "Q:\\MM\\", 56, "[Device unavailable]", kBlinking},
      {GmlwProfile(), "Q:\\MM\\", 56, " [Device unavailable]", kBlinking},
      {VsslProfile(), "ISDIR\\", 50, "[Path / File access error]", kBlinking},
      {VsslProfile(), "MIXED\\", 24, "MIXED\\" + std::string(47, ' '), kNormal},
      {VsslProfile(), "MIXED/", 24, "MIXED/" + std::string(47, ' '), kNormal},
      {VsslProfile(), ".\\", 24, "   [INDEX.MME in current directory]  ", kNormal},
      {VsslProfile(), "./", 24, "   [INDEX.MME in current directory]  ", kNormal},
  };
  for (const Case& c : cases) {
    ProgramRun run(c.profile);
    run.folder.MakeFolder("EMPTY");
    // An index of no length is treated like a missing one, so this folder and the empty one give
    // the same message.
    run.folder.Write("ZERO/INDEX.MME", "");
    run.folder.Write("MiXeD/INDEX.MME", "x");
    run.folder.Write("ISDIR/INDEX.MME/x", "");  // a folder where the index should be
    // The entries that name the current folder need this index to show their hint.
    run.folder.Write("INDEX.MME", "x");
    // The entry is stored beforehand and never edited, so it is the check made on drawing the
    // screen that finds the error.
    WriteSettings(run, Settings(run.profile, {{1, c.entry}}));
    run.terminal.Key(" ").Key(keys::kEsc);
    run.Run();
    const TextFrame& shown = ShownAtLastKey(run);
    EXPECT_EQ(TextAt(shown, 9, c.column, int(c.message.size())), c.message)
        << c.profile.shortName << " " << c.entry << "\n"
        << ScreenText(shown);
    EXPECT_EQ(CellAt(shown, 9, c.column + int(c.message.size()) - 1).foreground, c.foreground);
  }
}

// The path is stored in capitals although the folder on disk is "db", so the lookup has to match
// names without regard to case even where the file system does not. Blanks up to column 75 show
// that no error was written over the row. The temporary folder's path has to be short enough to
// fit the 51 characters of the field.
TEST(PathScreen, AFolderIsFoundWhateverTheCaseOfItsAbsolutePath) {
  ProgramRun run(TndrProfile());
  MakeDatabase(run, "db");
  std::string typed = run.folder.Path() + "/db";
  run.terminal.Key(" ").Key(keys::kTab).Type(typed).Key(keys::kTab).Key(keys::kEsc);
  run.Run();
  std::string upper = UpperAscii(typed) + "/";
  EXPECT_EQ(SavedPath(run, 1), upper);
  EXPECT_EQ(TextAt(ShownAtLastKey(run), 9, 24, 52), upper + std::string(52 - upper.size(), ' '));
}

TEST(PathScreen, DuplicatePathsAreMarkedOnBothRows) {
  ProgramRun run(VsslProfile());
  MakeDatabase(run, "DB");
  MakeDatabase(run, "OTHER");
  // Both folders hold a database, so neither row has another error that could take the place of
  // the duplicate mark.
  WriteSettings(run, Settings(run.profile, {{1, "DB\\"}, {2, "OTHER\\"}}));
  // Row 2 is changed into a copy of row 1: the check marks it and, after the redraw, row 1 too.
  run.terminal.Key(" ").Key(keys::kTab).Key(keys::kDown).Type("db").Key(keys::kDown);
  run.terminal.Key(keys::kEsc);
  run.Run();
  const TextFrame& shown = ShownAtLastKey(run);
  EXPECT_EQ(TextAt(shown, 9, 60, 16), "[Duplicate Path]");
  EXPECT_EQ(TextAt(shown, 10, 60, 16), "[Duplicate Path]");
  EXPECT_EQ(CellAt(shown, 10, 60).foreground, kBlinking);
  // The mark does not undo the entry: the completed copy is still saved.
  EXPECT_EQ(SavedPath(run, 2), "DB\\");
}

// Slots 1 and 2 name one folder and slots 3 and 4 another, each pair differing only in its
// separator. The index in the current folder keeps the last two rows from failing with a message
// of their own.
TEST(PathScreen, BothSeparatorsNameTheSameFolderForTheDuplicateCheck) {
  ProgramRun run(GmlwProfile());
  MakeDatabase(run, "DB");
  run.folder.Write("INDEX.MME", "x");
  WriteSettings(run, Settings(run.profile, {{1, "DB\\"}, {2, "DB/"}, {3, ".\\"}, {4, "./"}}));
  run.terminal.Key(" ").Key(keys::kEsc);
  run.Run();
  const TextFrame& shown = ShownAtLastKey(run);
  for (int row = 9; row <= 12; ++row)
    EXPECT_EQ(TextAt(shown, row, 60, 16), "[Duplicate Path]") << ScreenText(shown);
}

// To learn whether a folder can be written, the screen opens a test file in it. That must neither
// touch a report already there nor leave a new file in a folder that was empty.
TEST(PathScreen, OutputWriteTestLeavesTheFolderAsItWas) {
  ProgramRun run(VsslProfile());
  run.folder.Write("OUT/CAT.TXT", "an old report\r\n");
  run.folder.MakeFolder("NEW");
  WriteSettings(run, Settings(run.profile, {{0, "OUT\\"}}));
  // Every redraw and commit runs the test again.
  run.terminal.Key(" ").Key(keys::F(3)).Key(keys::F(3)).Key(keys::kHome).Key(keys::F(3));
  // Home went to the first database row and the third F3 back to the output field, so this text
  // replaces "OUT\" and the Tab commits it, which runs the write test on the second folder.
  run.terminal.Type("new").Key(keys::kTab).Key(keys::kEsc);
  run.Run();
  EXPECT_EQ(run.folder.Read("OUT/CAT.TXT"), "an old report\r\n");
  EXPECT_EQ(run.folder.List("OUT"), std::vector<std::string>{"CAT.TXT"});
  EXPECT_TRUE(run.folder.List("NEW").empty());
  EXPECT_EQ(SavedPath(run, 0), "NEW\\");
  // The settings file is the one thing the run itself adds to the current folder.
  EXPECT_EQ(run.folder.List(), (std::vector<std::string>{"NEW", "OUT", "VSSL.PRM"}));
}

TEST(PathScreen, AnOutputFolderThatCannotBeWrittenIsMarked) {
  for (ProgramProfile profile : {VsslProfile(), GmlwProfile()}) {
    ProgramRun run(profile);
    // The function is asked about each operation and its path; a code other than 0 makes that
    // operation fail. No settings are written, so the output is the current folder and the test
    // file's path begins with ".\".
    FailingFileSystem failing(run.files, [&](const std::string& op, const std::string& path) {
      return op == "write" && path == ".\\" + profile.outputTestFile ? ErrorCode::kPermissionDenied
                                                                     : 0;
    });
    // Run uses this pointer, so the failing file system must live until Run has returned.
    run.fileSystem = &failing;
    run.terminal.Key(" ").Key(keys::kEsc);
    run.Run();
    bool wide = profile.widePathErrors;
    std::string message = wide ? " [Permission denied]" : "[Permission denied]";
    // The message is placed by its end. The wide form has 20 characters and starts at 77 - 20 =
    // 57, the other has 19 and starts at 76 - 19 = 57. The colour is read one column further on
    // because the wide form begins with a blank.
    int first = (wide ? 77 : 76) - int(message.size());
    const TextFrame& shown = ShownAtLastKey(run);
    EXPECT_EQ(TextAt(shown, 6, first, int(message.size())), message) << ScreenText(shown);
    EXPECT_EQ(CellAt(shown, 6, first + 1).foreground, kBlinking);
  }
  // A test file that was made but could not be closed is not left behind.
  ProgramRun run(TndrProfile());
  FailingFileSystem failing(run.files, [](const std::string& op, const std::string& path) {
    return op == "file-close" && path == ".\\TITLES.TXT" ? ErrorCode::kDeviceIoError : 0;
  });
  run.fileSystem = &failing;
  run.terminal.Key(" ").Key(keys::kEsc);
  run.Run();
  EXPECT_EQ(TextAt(ShownAtLastKey(run), 6, 58, 18), "[Device i/o error]");
  // The write succeeded and only the close failed, so the file was on disk and had to be deleted
  // on the error path too.
  EXPECT_FALSE(run.folder.Exists("TITLES.TXT"));
}

TEST(PathScreen, DelAndInsCloseAndOpenGaps) {
  {
    ProgramRun run(VsslProfile());
    WriteSettings(run, Settings(run.profile, Databases(run, 5)));
    // Tab reaches slot 1 and two Downs slot 3. Deleting D3 moves D4 and D5 up one slot each and
    // leaves slot 5 empty.
    run.terminal.Key(" ").Key(keys::kTab).Key(keys::kDown).Key(keys::kDown).Key(keys::kDel);
    run.terminal.Key(keys::kEsc);
    run.Run();
    std::vector<std::string> slots;
    for (int slot = 1; slot <= 5; ++slot) slots.push_back(SavedPath(run, slot));
    EXPECT_EQ(slots, (std::vector<std::string>{"D1\\", "D2\\", "D4\\", "D5\\", ""}));
  }
  {
    ProgramRun run(VsslProfile());
    WriteSettings(run, Settings(run.profile, Databases(run, 15)));
    // End goes to the last entry, slot 15, and three Ups to slot 12. Insert opens an empty slot
    // there and moves D12 to D15 into slots 13 to 16.
    run.terminal.Key(" ").Key(keys::kEnd).Key(keys::kUp).Key(keys::kUp).Key(keys::kUp);
    run.terminal.Key(keys::kIns).Key(keys::kEsc);
    run.Run();
    for (int slot = 1; slot <= 11; ++slot)
      EXPECT_EQ(SavedPath(run, slot), "D" + std::to_string(slot) + "\\");
    EXPECT_EQ(SavedPath(run, 12), "");
    for (int slot = 13; slot <= 16; ++slot)
      EXPECT_EQ(SavedPath(run, slot), "D" + std::to_string(slot - 1) + "\\");
    // The second page starts with slot 11 on row 9, so the new gap at slot 12 is on row 10. It
    // keeps its label though it is empty.
    EXPECT_EQ(TextAt(ShownAtLastKey(run), 10, 6, 17), "Database File 12:");
  }
  {
    // With every slot in use there is no room, and no entry is dropped.
    ProgramRun run(VsslProfile());
    auto all = Databases(run, 90);
    WriteSettings(run, Settings(run.profile, all));
    // Insert is tried at the last slot and at the first, where making room would push the last
    // entry out.
    run.terminal.Key(" ").Key(keys::kEnd).Key(keys::kIns).Key(keys::kHome).Key(keys::kIns);
    run.terminal.Key(keys::kEsc);
    run.Run();
    for (const auto& [slot, path] : all) EXPECT_EQ(SavedPath(run, slot), path);
  }
}

// The slot under the cursor is the page's first slot plus the screen row less 9. With 15 entries
// End reaches slot 15, on the page labelled 11 at row 13, since 11 + 13 - 9 = 15. One empty row
// after the last entry can be entered too: with 3 entries, Down from slot 3 goes to row 12, and
// the next Down wraps to row 9.
TEST(PathScreen, MovesAndPagesFollowTheEntries) {
  // Z typed at the end shows where the cursor is; the label of screen row 9 names the page.
  struct Case {
    int entries;
    std::vector<std::string> moves;
    std::string firstLabel;
    int cursorRow;
    int cursorColumn;
  } cases[] = {
      {10, {keys::kEnd, keys::kDown}, "Database File 11:", 9, 24},
      {10, {keys::kEnd, keys::kDown, keys::kUp}, "Database File 11:", 9, 24},
      {10, {keys::kEnd, keys::kDown, keys::kLeft, keys::kShiftTab}, "Database File 11:", 9, 24},
      {10, {keys::kEnd, keys::kDown, keys::kDown}, "Database File  1:", 9, 24},
      {10, {keys::kEnd, keys::kDown, keys::kPgUp}, "Database File  1:", 9, 24},
      {15, {keys::kEnd, keys::kPgUp, keys::kPgDn}, "Database File 11:", 13, 24},
      {3, {keys::kTab, keys::kDown, keys::kPgDn}, "Database File  1:", 10, 24},
      {3, {keys::kTab, keys::kUp}, "Database File  1:", 11, 24},
      {3, {keys::kTab, keys::kTab, keys::kRight, keys::kDown}, "Database File  1:", 12, 24},
      {3,
       {keys::kTab, keys::kDown, keys::kDown, keys::kDown, keys::kDown},
       "Database File  1:",
       9,
       24},
      // Backspace edits the entry; on the emptied entry it moves back, closing the gap.
      {3,
       {keys::kTab, keys::kDown, keys::kBackspace, keys::kBackspace, keys::kBackspace,
        keys::kBackspace},
       "Database File  1:",
       10,
       24},
      {3, {keys::kEnd, keys::kHome}, "Database File  1:", 9, 24},
      {3, {keys::kEnd, keys::kUp}, "Database File  1:", 10, 24},
      {3, {keys::kTab, keys::kShiftTab, keys::F(3)}, "Database File  1:", 6, 27},
  };
  for (const Case& c : cases) {
    ProgramRun run(VsslProfile());
    WriteSettings(run, Settings(run.profile, Databases(run, c.entries)));
    run.terminal.Key(" ");
    for (const std::string& key : c.moves) run.terminal.Key(key);
    run.terminal.Type("Z").Key(keys::kEsc);
    run.Run();
    const TextFrame& shown = ShownAtLastKey(run);
    std::string where = std::to_string(c.entries) + " entries, " + std::to_string(c.moves.size()) +
                        " moves\n" + ScreenText(shown);
    EXPECT_EQ(TextAt(shown, 9, 6, 17), c.firstLabel) << where;
    // The typed letter replaces the whole entry, so the blank after it shows that it landed as the
    // first input of that field and not inside older text.
    EXPECT_EQ(TextAt(shown, c.cursorRow, c.cursorColumn, 2), "Z ") << where;
  }
}

TEST(PathScreen, TheNewRowUnderTheLastEntryIsLabelledWhileTheCursorIsOnIt) {
  ProgramRun run(TndrProfile());
  WriteSettings(run, Settings(run.profile, Databases(run, 3)));
  // End puts the cursor on slot 3, row 11, and Down on the free slot 4, row 12. Row 13 must stay
  // blank, as only one new row is offered at a time.
  run.terminal.Key(" ").Key(keys::kEnd).Key(keys::kDown).Key(keys::kEsc);
  run.Run();
  const TextFrame& shown = ShownAtLastKey(run);
  EXPECT_EQ(TextAt(shown, 12, 6, 17), "Database File  4:");
  EXPECT_EQ(TextAt(shown, 13, 6, 17), std::string(17, ' '));
}

TEST(PathScreen, F5ChecksEveryEntryAndStopsAtTheFirstFailure) {
  {
    // Nothing named and no index here: slot 1 becomes the current folder and fails.
    ProgramRun run(VsslProfile());
    run.terminal.Key(" ").Key(keys::F(5)).Key(keys::kEsc);
    run.Run();
    const TextFrame& shown = ShownAtLastKey(run);
    EXPECT_EQ(TextAt(shown, 3, 6, 62),
              "You can not proceed until all path errors have been corrected!");
    EXPECT_EQ(CellAt(shown, 3, 6).foreground, kBlinking);
    EXPECT_EQ(TextAt(shown, 9, 42, 34), "[INDEX.MME not found in this path]");
    // The default is written into the slot before the check, so it is saved even though the check
    // fails.
    EXPECT_EQ(SavedPath(run, 1), ".\\");
  }
  {
    ProgramRun run(GmlwProfile());
    auto slots = Databases(run, 2);
    slots.push_back({3, "MISSING\\"});
    slots.push_back({4, "ALSO\\MISSING\\"});
    WriteSettings(run, Settings(run.profile, slots));
    // Slots 3 and 4 both fail. The letter typed after F5 shows where the cursor was put: on row
    // 11, which is slot 3, the first of the two.
    run.terminal.Key(" ").Key(keys::F(5)).Type("Z").Key(keys::kEsc);
    run.Run();
    const TextFrame& shown = ShownAtLastKey(run);
    // This is the screen as it stood when the letter was read, with the banner still up; the next
    // check looks at the screen after it.
    EXPECT_EQ(TextAt(BeforeLastKey(run), 3, 6, 10), "You can no");
    EXPECT_EQ(TextAt(shown, 3, 6, 10), std::string(10, ' ')) << "typing clears the banner";
    EXPECT_EQ(TextAt(shown, 11, 24, 2), "Z ") << ScreenText(shown);
  }
  {
    ProgramRun run(TndrProfile());
    WriteSettings(run, Settings(run.profile, {{0, "GONE\\"}}));
    run.folder.Write("INDEX.MME", "x");
    // F5 is pressed from a database row, but the error is in the output path, so the cursor has to
    // move up to row 6. The index in the current folder leaves the output as the only failure.
    run.terminal.Key(" ").Key(keys::kTab).Key(keys::F(5)).Type("Z").Key(keys::kEsc);
    run.Run();
    const TextFrame& shown = ShownAtLastKey(run);
    EXPECT_EQ(TextAt(BeforeLastKey(run), 3, 6, 10), "You can no");
    EXPECT_EQ(TextAt(shown, 6, 32, 2), "Z ") << ScreenText(shown);
  }
}

TEST(PathScreen, BackFromTheParameterScreenTheCursorIsWhereItWas) {
  ProgramRun run(VsslProfile());
  WriteSettings(run, Settings(run.profile, Databases(run, 12)));
  // End goes to slot 12, and F5 passes because the twelve databases exist. The next F5, on the
  // parameter screen, comes back, and the letter must land on slot 12 again: page 11, row 10.
  run.terminal.Key(" ").Key(keys::kEnd).Key(keys::F(5));
  run.terminal.Key(keys::F(5)).Type("Z").Key(keys::kEsc);
  run.Run();
  const TextFrame& shown = ShownAtLastKey(run);
  EXPECT_EQ(TextAt(shown, 9, 6, 17), "Database File 11:");
  EXPECT_EQ(TextAt(shown, 10, 24, 2), "Z ");
  EXPECT_EQ(TextAt(shown, 3, 6, 10), std::string(10, ' '));
  // The key line offers the other window, so this also shows that the cursor is back among the
  // databases.
  EXPECT_NE(RowOf(shown, 25).find("<F3>=Output Window"), std::string::npos);
}

TEST(PathScreen, AFailingRowTenDropsWhatIsTypedUntilAMoveSucceeds) {
  ProgramRun run(VsslProfile());
  auto slots = Databases(run, 9);
  slots.push_back({10, "NOINDEX\\"});
  run.folder.MakeFolder("NOINDEX");
  WriteSettings(run, Settings(run.profile, slots));
  // Slot 10, the last row of the first page, fails its check when the screen is drawn. The Q typed
  // in the output field is then lost and the row keeps its hint. Tab moves to database row 1, and
  // from there typing works again: R replaces D1.
  run.terminal.Key(" ").Type("Q").Key(keys::kTab).Type("R").Key(keys::kEsc);
  run.Run();
  const TextFrame& shown = ShownAtLastKey(run);
  EXPECT_EQ(TextAt(shown, 6, 27, 4), "   [");
  EXPECT_EQ(TextAt(shown, 9, 24, 2), "R ");
  EXPECT_EQ(SavedPath(run, 0), ".\\");
}

TEST(PathScreen, F9RestoresThePathsButNotTheOptions) {
  ProgramRun run(GmlwProfile());
  run.folder.Write("INDEX.MME", "x");
  auto lines = Settings(run.profile, Databases(run, 3));
  lines[0] = "Y";
  lines[6] = "D1\\";
  WriteSettings(run, lines);
  run.terminal.Key(" ").Key(keys::kEnd).Key(keys::F(9)).Type("Z").Key(keys::kEsc);
  run.Run();
  auto saved = SavedSettings(run);
  // After F9 slot 1 is the current folder and the other database slots are empty. The Z typed
  // afterwards is not in the saved settings, because Esc drops text that was not committed.
  auto expected = Settings(run.profile, {{1, ".\\"}});
  expected[0] = "Y";
  EXPECT_EQ(saved, expected);
  EXPECT_EQ(TextAt(ShownAtLastKey(run), 6, 30, 2), "Z ") << "the cursor is in the output field";
}

TEST(PathScreen, F3SwitchesTheWindowAndTheKeyLineNamesTheOther) {
  ProgramRun run(VsslProfile());
  WriteSettings(run, Settings(run.profile, Databases(run, 1)));
  run.terminal.Key(" ").Key(keys::F(3)).Key(keys::kEsc);
  run.Run();
  const TextFrame& shown = ShownAtLastKey(run);
  // "Output" is two letters shorter than "Database", so this line needs two more blanks at its
  // end; comparing the full row catches letters left over from the longer one.
  EXPECT_EQ(RowOf(shown, 25),
            "  <ESC>=Abort  <F1>=Help  <F3>=Output Window  <F5>=Parameters  <F9>=Defaults    ");
  // Frame 0 is the screen that the space leaves, so frame 1 is the path screen as first drawn,
  // with the cursor in the output window.
  const auto& first = run.terminal.Frames()[1];
  EXPECT_EQ(RowOf(first, 25),
            "  <ESC>=Abort  <F1>=Help  <F3>=Database Window  <F5>=Parameters  <F9>=Defaults  ");
}

TEST(PathScreen, HelpPageShowsEachProgramsOpeningLines) {
  for (ProgramProfile profile : {VsslProfile(), TndrProfile(), GmlwProfile()}) {
    ProgramRun run(profile);
    run.terminal.Key(" ").Key(keys::F(1)).Key(keys::kEsc);
    EXPECT_EQ(run.Run(), 0);
    const TextFrame& shown = ShownAtLastKey(run);
    // Rows 4 to 6 come from the program's profile and are compared only over the length of its
    // text. The rows checked below them are the same for the three programs.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(RowOf(shown, 4 + i).substr(0, profile.pathHelpLines[size_t(i)].size()),
                profile.pathHelpLines[size_t(i)]);
    EXPECT_EQ(RowOf(shown, 8),
              "C:\\MM\\       - Might be the location of your Meal-Master (tm) 8.0x database     ");
    EXPECT_EQ(RowOf(shown, 11).substr(0, 20), "You can process up t");
    EXPECT_EQ(RowOf(shown, 14).substr(0, 20), "Arrow Keys, TAB/Back");
    EXPECT_EQ(RowOf(shown, 18).substr(0, 20), "Insert/Delete       ");
    EXPECT_EQ(RowOf(shown, 20).substr(0, 46), "When you have input your path entries, Press <");
    // substr counts from 0, so 17 here is screen column 18.
    EXPECT_EQ(RowOf(shown, 24).substr(17, 52),
              "Press any key to continue or <ESCAPE> to abort . . .");
    EXPECT_EQ(CellAt(shown, 4, 1).foreground, kNormal);
    EXPECT_EQ(CellAt(shown, 9, 1).foreground, kHighlight);
    EXPECT_EQ(CellAt(shown, 12, 1).foreground, kNormal);
    EXPECT_EQ(CellAt(shown, 16, 80).foreground, kHighlight);
    EXPECT_EQ(CellAt(shown, 20, 1).foreground, kNormal);
    // Esc on the help page ends the whole run with code 0, and the settings are saved on that way
    // out as well.
    EXPECT_TRUE(run.folder.Exists(profile.settingsFile));
  }
}
