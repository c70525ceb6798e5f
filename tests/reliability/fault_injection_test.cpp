// Every file operation of a whole run failed in turn, with a full disk, an i/o error and a
// refused permission: no run may lose a database, leave scratch files or a cut-short settings
// file, or report success after a failure it did not absorb.
#include <gtest/gtest.h>

#include <iostream>

#include "fault_sweep.h"
#include "gmlw_profile.h"
#include "recipe_data.h"
#include "tndr_profile.h"
#include "vssl_profile.h"

namespace {

using reliability::CategoryFileBytes;
using reliability::IndexBytes;
using reliability::ReplaceLine;
using reliability::SettingsText;

const std::vector<int> kCodes = {61, 57, 70};  // Disk full, Device i/o error, Permission denied

// Both folders are named in lower case in the settings file, which the save writes in upper
// case, and the file has lines past its end that the save drops: the new file differs from the
// old one.
void WriteCommon(const TempFolder& folder, const std::string& settingsFile,
                 const std::vector<std::string>& options) {
  folder.Write("colors.mmf", std::string("\x07\x01\x0F\x01\x0E\x01\x00\x07", 8));
  folder.MakeFolder("out");
  folder.Write(settingsFile, SettingsText(options, "out\\", {"soups\\", "mains\\"}, 2));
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
// unknown category, so the picker never opens.
FaultScenario VosselScenario() {
  FaultScenario s{VosselProfile(), nullptr, {"soups", "mains"}, {"out/CAT.TXT", "out/NOCAT.TXT"}};
  s.prepare = [](const TempFolder& folder) {
    WriteCommon(folder, "VSSL.PRM", {"Y", "Y", "Y", "Y", "Y", "Y", "Y"});
    folder.Write("VSSL.REP", ReplaceLine("OLDCAT", "NEWCAT") + ReplaceLine("Beets", "Vegetables") +
                                 ReplaceLine("Junk", "") + ReplaceLine("Chilli", "Beef"));
    folder.Write("soups/INDEX.MME", IndexBytes({{"Onion Soup", {"Soups", "", "Vegetables"}},
                                                {"Borscht", {"Beets"}},
                                                {"Broth", {}},
                                                {"Stew", {"Beef", "Beef", "Junk"}},
                                                {"Pea Soup", {"Soups"}, 30000}}));
    folder.Write("soups/CATFILE.MME", CategoryFileBytes({"Soups", "Beef", "Vegetables"}));
    folder.Write("mains/INDEX.MME",
                 IndexBytes({{"Roast", {"Beef"}}, {"Chili", {"Chilli"}}, {"Water", {}}}));
    folder.Write("mains/CATFILE.MME", CategoryFileBytes({"Mains", "Beef"}));
    folder.Write("mains/INDEX.BAK", "the backup of an earlier run");
  };
  return s;
}

// Both databases sorted with every clean-up rule, then the titles list.
FaultScenario TandrilScenario() {
  FaultScenario s{TandrilProfile(), nullptr, {"soups", "mains"}, {"out/TITLES.TXT"}};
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
  };
  return s;
}

// The duplicate search with subsets and the titles list. The finder changes no index, so the
// sweep's index checks hold trivially; its outputs are the report and the list.
FaultScenario GemlowScenario() {
  FaultScenario s{GemlowProfile(), nullptr, {}, {"out/DUPES.TXT", "out/TITLES.TXT"}};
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
  };
  return s;
}

TEST(FaultInjection, EveryOperationOfAZapRunAndItsList) {
  SweepFigures figures = SweepFaults(VosselScenario(), kCodes);
  std::cout << FiguresText("vssl", figures);
  ExpectEveryOutcome(figures);
}

TEST(FaultInjection, EveryOperationOfASortAndItsTitlesList) {
  SweepFigures figures = SweepFaults(TandrilScenario(), kCodes);
  std::cout << FiguresText("tndr", figures);
  ExpectEveryOutcome(figures);
}

TEST(FaultInjection, EveryOperationOfADuplicateSearchAndItsTitlesList) {
  SweepFigures figures = SweepFaults(GemlowScenario(), kCodes);
  std::cout << FiguresText("gmlw", figures);
  ExpectEveryOutcome(figures);
}

}  // namespace
