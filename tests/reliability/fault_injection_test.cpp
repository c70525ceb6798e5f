// Every file operation of a whole run failed in turn, with a full disk, an i/o error and a
// refused permission: no run may lose a database, leave scratch files or a cut-short settings
// file, or report success after a failure it did not absorb.
#include <gtest/gtest.h>

#include <iostream>

#include "error_code.h"
#include "fault_sweep.h"
#include "gmlw_profile.h"
#include "recipe_data.h"
#include "scripted_terminal.h"
#include "tndr_profile.h"
#include "vssl_profile.h"

namespace {

using reliability::IndexBytes;

const std::vector<int> kCodes = {ErrorCode::kDiskFull, ErrorCode::kDeviceIoError,
                                 ErrorCode::kPermissionDenied};

// Both folders are named in lower case in the settings file, which the save writes in upper
// case, and the file has lines past its end that the save drops: the new file differs from the
// old one.
void WriteCommon(const TempFolder& folder, const std::string& settingsFile,
                 const std::vector<std::string>& options) {
  folder.Write("colors.mmf", std::string("\x07\x01\x0F\x01\x0E\x01\x00\x07", 8));
  folder.MakeFolder("out");
  folder.Write(settingsFile, SettingsText(options, "out\\", {"soups\\", "mains\\"}, 2));
}

// Left by an earlier run that ended in the error report: replaced, never read.
void WriteStaleWorkFiles(const TempFolder& folder) {
  std::string key = "STALE";
  key.resize(60, ' ');
  folder.Write("TMP001.SRT", key + key + "     2    SOUPS\\\r\n" + key + key + " 3 \r\n");
  folder.Write("TMP001.TXT", key + "\r\n");
}

void ExpectEveryOutcome(const SweepFigures& figures) {
  for (const char* outcome :
       {"absorbed by the path checks, ended from the path screen", "absorbed, run complete"})
    EXPECT_TRUE(figures.outcomes.count(outcome)) << outcome;
  int reports = 0;
  for (const auto& [outcome, lefts] : figures.outcomes)
    if (outcome.rfind("error report", 0) == 0) ++reports;
  EXPECT_GT(reports, 0);
}

// The zap run and the no-category list, every rule at work; the replace list maps every
// unknown category but one, which the picker asks for and learns.
FaultScenario VsslScenario() {
  FaultScenario s{VsslProfile(), nullptr, {"soups", "mains"}, {"out/CAT.TXT", "out/NOCAT.TXT"}};
  s.answers = {keys::kDown, keys::kEnter};
  s.oldOrNew = {"VSSL.REP"};
  s.prepare = [](const TempFolder& folder) {
    WriteCommon(folder, "VSSL.PRM", {"Y", "Y", "Y", "Y", "Y", "Y", "Y"});
    folder.Write("VSSL.REP", TestReplaceLine("OLDCAT", "NEWCAT") +
                                 TestReplaceLine("Beets", "Vegetables") +
                                 TestReplaceLine("Junk", "") + TestReplaceLine("Chilli", "Beef"));
    folder.Write("soups/INDEX.MME", IndexBytes({{"Onion Soup", {"Soups", "", "Vegetables"}},
                                                {"Borscht", {"Beets"}},
                                                {"Broth", {}},
                                                {"Stew", {"Beef", "Beef", "Junk"}},
                                                {"Pea Soup", {"Soups"}, 30000},
                                                {"Tofu Soup", {"Tofu"}}}));
    folder.Write("soups/CATFILE.MME", TestCategoryFile({"Soups", "Beef", "Vegetables"}));
    folder.Write("soups/INDEX.NEW", std::string(20 * 634, 'x'));  // of an interrupted run
    folder.Write("mains/INDEX.MME",
                 IndexBytes({{"Roast", {"Beef"}}, {"Chili", {"Chilli"}}, {"Water", {}}}));
    folder.Write("mains/CATFILE.MME", TestCategoryFile({"Mains", "Beef"}));
    folder.Write("mains/INDEX.BAK", "the backup of an earlier run");
  };
  return s;
}

// Both databases sorted with every clean-up rule, then the titles list.
FaultScenario TndrScenario() {
  FaultScenario s{TndrProfile(), nullptr, {"soups", "mains"}, {"out/TITLES.TXT"}};
  s.prepare = [](const TempFolder& folder) {
    WriteCommon(folder, "TNDR.PRM", {"Y", "Y", "Y", "N", "Y", "Y", "_{}"});
    folder.Write("soups/INDEX.MME", IndexBytes({{"Zucchini  Soup"},
                                                {"apple & pie"},
                                                {"Apple~Pie"},
                                                {"_Onion_ {Soup}"},
                                                {"Pea Soup", {}, 30000}}));
    folder.Write("mains/INDEX.MME",
                 IndexBytes({{"Stew"}, {"  Chili"}, {"Beef and Beer"}, {"Chili"}}));
    folder.Write("mains/INDEX.BAK", "the backup of an earlier run");
    folder.Write("soups/INDEX.NEW", std::string(20 * 634, 'x'));  // of an interrupted run
    WriteStaleWorkFiles(folder);
  };
  return s;
}

// The duplicate search with subsets and the titles list. The finder changes no index, so the
// sweep's index checks hold trivially; its outputs are the report and the list.
FaultScenario GmlwScenario() {
  FaultScenario s{GmlwProfile(), nullptr, {}, {"out/DUPES.TXT", "out/TITLES.TXT"}};
  s.prepare = [](const TempFolder& folder) {
    WriteCommon(folder, "GMLW.PRM", {"Y", "Y", "Y", "N", "Y", "N"});
    folder.Write(
        "soups/INDEX.MME",
        IndexBytes(
            {{"Baked Beans"}, {"Salt and Pepper Shrimp"}, {"123 Cake #1"}, {"Chili", {}, 30000}}));
    folder.Write(
        "mains/INDEX.MME",
        IndexBytes(
            {{"Baked Beans with Bacon"}, {"Salt & Pepper Shrimp"}, {"1-2-3 Cake 1"}, {"Chili"}}));
    WriteStaleWorkFiles(folder);
  };
  return s;
}

void ExpectAReport(const SweepFigures& figures) {
  int reports = 0;
  for (const auto& [outcome, lefts] : figures.outcomes)
    if (outcome.rfind("error report", 0) == 0) ++reports;
  EXPECT_GT(reports, 0);
}

TEST(FaultInjection, EveryOperationOfAZapRunAndItsList) {
  SweepFigures figures = SweepFaults(VsslScenario(), kCodes);
  std::cout << FiguresText("vssl", figures);
  ExpectEveryOutcome(figures);
}

TEST(FaultInjection, EveryOperationOfASortAndItsTitlesList) {
  SweepFigures figures = SweepFaults(TndrScenario(), kCodes);
  std::cout << FiguresText("tndr", figures);
  ExpectEveryOutcome(figures);
}

TEST(FaultInjection, EveryOperationOfADuplicateSearchAndItsTitlesList) {
  SweepFigures figures = SweepFaults(GmlwScenario(), kCodes);
  std::cout << FiguresText("gmlw", figures);
  ExpectEveryOutcome(figures);
}

}  // namespace

// A single failure lets a later retry of the same write succeed; a disk that has filled up
// refuses that one too.
namespace {

TEST(FillingDisk, ZapRunAndItsList) {
  SweepFigures figures = SweepFillingDisk(VsslScenario());
  std::cout << FiguresText("vssl, disk full from operation k on", figures);
  ExpectAReport(figures);
}

TEST(FillingDisk, SortAndItsTitlesList) {
  SweepFigures figures = SweepFillingDisk(TndrScenario());
  std::cout << FiguresText("tndr, disk full from operation k on", figures);
  ExpectAReport(figures);
}

TEST(FillingDisk, DuplicateSearchAndItsTitlesList) {
  SweepFigures figures = SweepFillingDisk(GmlwScenario());
  std::cout << FiguresText("gmlw, disk full from operation k on", figures);
  ExpectAReport(figures);
}

}  // namespace
