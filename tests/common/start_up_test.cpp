/*
 * Runs whole programs from start to exit against a scripted keyboard and an in-test folder, for up
 * to three profiles. Files and keys have to be in place before Run, which plays the session
 * through and returns the exit code. The tests then look at what is left: the settings file in the
 * folder, the frames the terminal received and the final screen. Failures are brought in by
 * wrapping the run's file system in one that returns an error code for chosen operations.
 */
#include <gtest/gtest.h>

#include "failing_file_system.h"
#include "gmlw_profile.h"
#include "program_run.h"
#include "settings_text.h"
#include "tndr_profile.h"
#include "vssl_profile.h"

namespace {

// The first database path is the current folder if INDEX.MME is there and empty if not, so the
// expected file depends on what the test put in the folder.
std::vector<std::string> DefaultLines(const ProgramProfile& p, bool withIndex) {
  return SettingsLines(DefaultOptions(p), ".\\", {withIndex ? ".\\" : ""});
}

}  // namespace

TEST(StartUp, FirstRunWritesDefaultsAndEscSavesThemUnchanged) {
  for (ProgramProfile profile : {VsslProfile(), TndrProfile(), GmlwProfile()}) {
    for (bool withIndex : {false, true}) {
      ProgramRun run(profile);
      if (withIndex) run.folder.Write("INDEX.MME", "x");
      run.terminal.Key(keys::kEsc);
      EXPECT_EQ(run.Run(), 0);
      std::string file = run.folder.Read(profile.settingsFile);
      EXPECT_EQ(SplitCrLf(file), DefaultLines(profile, withIndex)) << profile.shortName;
      // The last line needs its line end too, which a comparison of split lines might not show.
      EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
      EXPECT_EQ(run.folder.Exists("INDEX.MME"), withIndex);
      EXPECT_EQ(run.Row(1).substr(0, 4 + profile.headerBefore.size()),
                profile.headerBefore + "1.02")
          << "the abort ends on PlainFrame";
      EXPECT_TRUE(run.terminal.Finished());
    }
  }
}

TEST(StartUp, ReadsPathsInUpperCasePadsTheFilterAndIgnoresExtraLines) {
  ProgramRun run(TndrProfile());
  std::vector<std::string> lines = {"N", "Y",    "X",           "N",       "N",
                                    "N", "~,\"", "d:\\lists\\", "c:\\mm\\"};
  // A TNDR settings file has 98 lines; those not given above are filled up as empty ones, so the
  // line pushed next is the 99th and must be gone after the save.
  lines.resize(98);
  lines.push_back("an extra line");
  run.folder.Write("TNDR.PRM", CrLfText(lines));
  run.terminal.Key(keys::kEsc);
  run.Run();
  auto saved = SplitCrLf(run.folder.Read("TNDR.PRM"));
  // An ASSERT, because the indexing below would run past the end of a shorter vector.
  ASSERT_EQ(saved.size(), 98u);
  EXPECT_EQ(saved[2], "X");
  EXPECT_EQ(saved[6], "~,\"            ");
  EXPECT_EQ(saved[7], "D:\\LISTS\\");
  EXPECT_EQ(saved[8], "C:\\MM\\");
}

TEST(StartUp, AShortSettingsFileIsReplacedByDefaultsAfterAKey) {
  ProgramProfile profile = GmlwProfile();
  ProgramRun run(profile);
  std::vector<std::string> lines(96, "Y");  // one line short
  run.folder.Write("GMLW.PRM", CrLfText(lines));
  // The x answers the message about the configuration file, and Esc then aborts at the title
  // screen.
  run.terminal.Type("x").Key(keys::kEsc);
  EXPECT_EQ(run.Run(), 0);
  const auto& frames = run.terminal.Frames();
  bool sawMessage = false;
  // With a start position of 0, rfind can match at the beginning alone, so the message has to open
  // the frame; which frame it is does not matter.
  for (const TextFrame& f : frames)
    if (FrameText(f).rfind("Sorry, there has been a problem with your configuration file\n"
                           "perhaps related to upgrading to a newer version of the utility.\n\n"
                           "Press any key to continue using default parameters\n",
                           0) == 0)
      sawMessage = true;
  EXPECT_TRUE(sawMessage);
  EXPECT_EQ(SplitCrLf(run.folder.Read("GMLW.PRM")), DefaultLines(profile, false));
}

TEST(StartUp, TitleScreenShowsItsTextsInTheirColours) {
  ProgramProfile profile = VsslProfile();
  ProgramRun run(profile);
  run.terminal.Type("x").Key(keys::kEsc);
  run.Run();
  const TextFrame& title = run.terminal.Frames().front();
  // Takes a row number counted from 1, but returns a string whose columns count from 0: substr(17,
  // 52) begins at column 18.
  auto row = [&](int r) {
    std::string s;
    for (const TextCell& c : title[size_t(r - 1)]) s += char(c.byte);
    return s;
  };
  // Column 1 belongs to the outer box.
  EXPECT_EQ(row(13).substr(1, profile.titleLine1.size() - 1), profile.titleLine1.substr(1));
  EXPECT_EQ(row(14).substr(1, profile.titleLine2.size() - 1), profile.titleLine2.substr(1));
  EXPECT_EQ(row(4).substr(12, 1), "\xDB");  // the banner starts at its column
  EXPECT_NE(row(5).find("VSSL Version 1.02        "), std::string::npos);
  EXPECT_NE(row(6).find("V o s s e l"), std::string::npos);
  EXPECT_NE(row(7).find("for Meal-Master (tm) 8.0x"), std::string::npos);
  EXPECT_EQ(row(24).substr(17, 52), "Press any key to continue or <ESCAPE> to abort . . .");
  EXPECT_EQ(title[23][17].foreground, 15);
  // Direct indexes count from 0, so the outer box spans rows 1 to 25 and columns 1 to 80, and the
  // inner one rows 2 to 12 and columns 7 to 73.
  EXPECT_EQ(title[0][0].byte, 201);
  EXPECT_EQ(title[24][79].byte, 188);
  EXPECT_EQ(title[1][6].byte, 201);
  EXPECT_EQ(title[11][72].byte, 188);
  EXPECT_EQ(title[1][6].foreground, 15);
  EXPECT_EQ(title[0][0].foreground, 7);
}

TEST(StartUp, ColoursFileSetsTheRolesAndAnEmptyOneIsDeleted) {
  {
    ProgramRun run(GmlwProfile());
    // The length is given because the literal contains zero bytes; without it the string would end
    // at the first of them.
    run.folder.Write("colors.mmf", std::string("\x0e\x01\x00\x00\x0f\x01\x01\x07", 8));
    run.terminal.Key(keys::kEsc);
    run.Run();
    const TextFrame& title = run.terminal.Frames().front();
    EXPECT_EQ(title[12][5].foreground, 14);  // Normal: yellow on blue
    EXPECT_EQ(title[12][5].background, 1);
    EXPECT_EQ(title[23][17].foreground, 15);  // Highlight: white on blue
    EXPECT_EQ(title[23][17].background, 1);
    EXPECT_EQ(run.Cell(1, 1).foreground, 1);  // Bar: blue on light grey
    EXPECT_EQ(run.Cell(1, 1).background, 7);
  }
  {
    ProgramRun run(GmlwProfile());
    // An empty file must leave the Bar in its default colours, black on light grey, as well as
    // being removed.
    run.folder.Write("colors.mmf", "");
    run.terminal.Key(keys::kEsc);
    run.Run();
    EXPECT_FALSE(run.folder.Exists("colors.mmf"));
    EXPECT_EQ(run.Cell(1, 1).foreground, 0);
    EXPECT_EQ(run.Cell(1, 1).background, 7);
  }
}

TEST(ErrorTrap, ASettingsFileThatCannotBeCreatedIsReported) {
  ProgramRun run(GmlwProfile());
  // A rule returns 0 to let an operation through. The prefix "GMLW.PR" covers both GMLW.PRM and
  // GMLW.PR$, so the write fails under either name.
  FailingFileSystem failing(run.files, [](const std::string& op, const std::string& path) {
    return op == "write" && path.find("GMLW.PR") == 0 ? ErrorCode::kPermissionDenied : 0;
  });
  run.fileSystem = &failing;
  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(run.Row(5).substr(0, 42), "An error has occured:  70 ,in section:  1 ");
  EXPECT_EQ(run.Row(7).substr(0, 44), "The error reported was: \"Permission denied\" ");
  EXPECT_FALSE(run.folder.Exists("GMLW.PRM"));
}

TEST(ErrorTrap, SaveFailuresKeepThePreviousSettingsFile) {
  ProgramProfile profile = GmlwProfile();
  ProgramRun run(profile);
  auto lines = DefaultLines(profile, false);
  lines[0] = "Y";
  run.folder.Write("GMLW.PRM", CrLfText(lines));
  // Here writing succeeds and the replace step fails. Unlike the failed creation above, this still
  // ends with exit code 0; the old file stays as it was and GMLW.PR$ must not be left behind.
  FailingFileSystem failing(run.files, [](const std::string& op, const std::string&) {
    return op == "replace" ? ErrorCode::kDiskFull : 0;
  });
  run.fileSystem = &failing;
  run.terminal.Key(keys::kEsc);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(SplitCrLf(run.folder.Read("GMLW.PRM")), lines);
  EXPECT_FALSE(run.folder.Exists("GMLW.PR$"));
}

TEST(StartUp, OnlyTheProgramsThatRewriteIndexesSpeakOfTheBackup) {
  for (const ProgramProfile& profile : {VsslProfile(), TndrProfile(), GmlwProfile()}) {
    ProgramRun run(profile);
    // The x leads from the title screen to the paths screen, which gives the second frame read
    // below; Esc leaves from there.
    run.terminal.Type("x").Key(keys::kEsc);
    run.Run();
    auto row = [](const TextFrame& frame, int r) {
      std::string s;
      for (const TextCell& c : frame[size_t(r - 1)]) s += char(c.byte);
      return s;
    };
    const TextFrame& title = run.terminal.Frames().front();
    const TextFrame& paths = run.terminal.Frames().at(1);
    bool rewrites = profile.shortName != "GMLW";
    for (const std::string& notice : {row(title, 18), row(paths, 23)}) {
      // Comparing two booleans checks both directions: a missing notice fails for VSSL and TNDR,
      // and a notice that does appear fails for GMLW.
      EXPECT_EQ(notice.find("INDEX.BAK") != std::string::npos, rewrites)
          << profile.shortName << ": " << notice;
      if (!rewrites) {
        EXPECT_NE(notice.find("only reads"), std::string::npos) << notice;
      }
    }
  }
}
