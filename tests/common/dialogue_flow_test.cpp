/*
 * Plays scripted keys through whole program runs and checks what they leave behind. The keys are
 * queued on the terminal, and the process hook is replaced where processing matters, before Run;
 * afterwards the saved settings and the recorded frames are compared. Every script but the first
 * ends with ESC, so the frame before the closing one shows the screen on which it was pressed.
 */
#include <gtest/gtest.h>

#include "dialogue_run.h"
#include "gmlw_profile.h"
#include "program.h"
#include "tndr_profile.h"
#include "vssl_profile.h"

using namespace dialogue_test;

TEST(Dialogue, EnterSavesTheSettingsBeforeTheProcessingStarts) {
  ProgramRun run(VsslProfile());
  MakeDatabase(run, "DB");
  std::vector<std::string> atProcessing;
  // Starts as true so that the check below also fails if processing never ran.
  bool aborted = true;
  std::string frameRow4;
  // The hook copies what it sees, because the state at the start of processing can only be
  // observed from inside the run.
  run.profile.process = [&](Program& program) {
    atProcessing = SavedSettings(run);
    aborted = program.state.abortFlag;
    frameRow4 = program.screen.RowText(4);
  };
  run.terminal.Key(" ").Key(keys::kTab).Type("db").Key(keys::F(5)).Key("y").Key(keys::kEnter);
  EXPECT_EQ(run.Run(), 0);
  auto expected = Settings(run.profile, {{1, "DB\\"}});
  expected[0] = "Y";
  EXPECT_EQ(atProcessing, expected);
  EXPECT_FALSE(aborted);
  EXPECT_EQ(frameRow4, std::string(80, ' ')) << "processing starts on the plain frame";
  EXPECT_EQ(SavedSettings(run), expected);
}

TEST(Dialogue, EscFromEveryScreenSavesAndEndsWithoutProcessing) {
  struct Case {
    const char* where;
    std::vector<std::string> keys;
  } cases[] = {
      {"title screen", {}},
      {"path screen", {" "}},
      {"path help", {" ", keys::F(1)}},
      {"path screen after its help", {" ", keys::F(1), " "}},
      {"parameter screen", {" ", keys::F(5)}},
      {"field help", {" ", keys::F(5), keys::F(1)}},
      {"parameter screen after its help", {" ", keys::F(5), keys::F(1), "x"}},
  };
  for (const Case& c : cases) {
    ProgramRun run(TndrProfile());
    run.folder.Write("INDEX.MME", "x");
    bool processed = false;
    run.profile.process = [&](Program&) { processed = true; };
    for (const std::string& key : c.keys) run.terminal.Key(key);
    run.terminal.Key(keys::kEsc);
    EXPECT_EQ(run.Run(), 0) << c.where;
    EXPECT_FALSE(processed) << c.where;
    // Keys left over would mean that the run ended before it read the ESC.
    EXPECT_EQ(run.terminal.PendingKeys(), 0u) << c.where;
    // No path was typed, yet slot 1 is expected to name the current folder, which holds INDEX.MME.
    EXPECT_EQ(SavedSettings(run), Settings(run.profile, {{1, ".\\"}})) << c.where;
    EXPECT_EQ(run.Row(1).substr(0, 20), "           TNDR 1.02") << c.where;
    EXPECT_EQ(run.Row(4), std::string(80, ' ')) << c.where;
  }
}

TEST(Dialogue, APasteDoesNothingWhereNoFieldIsEdited) {
  struct Case {
    const char* where;
    std::vector<std::string> keys;
  } cases[] = {
      {"title screen", {}},
      {"path help", {" ", keys::F(1)}},
      {"a yes/no field", {" ", keys::F(5)}},
  };
  for (const Case& c : cases) {
    // The same run twice, the second with a paste of keys that would act, before its ESC.
    std::string settings[2];
    TextFrame shown[2];
    for (int pasted = 0; pasted < 2; ++pasted) {
      ProgramRun run(TndrProfile());
      run.folder.Write("INDEX.MME", "x");
      for (const std::string& key : c.keys) run.terminal.Key(key);
      // The space in the paste would leave the title screen or a help page if it counted as a
      // typed key.
      if (pasted) run.terminal.Key(keys::Pasted("Y?K ;"));
      run.terminal.Key(keys::kEsc);
      EXPECT_EQ(run.Run(), 0) << c.where;
      settings[pasted] = run.folder.Read(run.profile.settingsFile);
      shown[pasted] = ShownAtLastKey(run);
    }
    EXPECT_EQ(settings[1], settings[0]) << c.where;
    EXPECT_EQ(ScreenText(shown[1]), ScreenText(shown[0])) << c.where;
  }
}

TEST(Dialogue, AnyKeyOnAHelpPageReturnsToItsScreen) {
  ProgramRun run(GmlwProfile());
  run.folder.Write("INDEX.MME", "x");
  run.terminal.Key(" ").Key(keys::F(1)).Key(keys::kEnter).Key(keys::kEsc);
  run.Run();
  EXPECT_EQ(TextAt(ShownAtLastKey(run), 4, 6, 47),
            "Please enter the paths for the following Files:");
  ProgramRun second(GmlwProfile());
  second.folder.Write("INDEX.MME", "x");
  // Enter on the parameter screen starts the processing, as the first test shows; on its help page
  // it must only close the page.
  second.terminal.Key(" ").Key(keys::F(5)).Key(keys::F(1)).Key(keys::kEnter).Key(keys::kEsc);
  second.Run();
  EXPECT_EQ(TextAt(ShownAtLastKey(second), 4, 8, 40), "Please fill in the following parameters:");
}
