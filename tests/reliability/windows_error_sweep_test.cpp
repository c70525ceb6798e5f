// Every file operation of a whole sort failed in turn inside the Windows file system adapter,
// with system errors a real disk gives: each failure reaches the error report (or is absorbed)
// as the code the same failure has on POSIX systems, and no run loses an index.
#include <gtest/gtest.h>

#include <iostream>

#include "fault_sweep.h"
#include "recipe_data.h"
#include "tndr_profile.h"

namespace {

using reliability::IndexBytes;

FaultScenario SortScenario() {
  FaultScenario s{TndrProfile(), nullptr, {"soups"}, {"out/TITLES.TXT"}};
  s.prepare = [](const TempFolder& folder) {
    folder.MakeFolder("out");
    folder.Write("TNDR.PRM",
                 SettingsText({"Y", "Y", "Y", "N", "Y", "Y", "_"}, "out\\", {"soups\\"}, 1));
    folder.Write("soups/INDEX.MME",
                 IndexBytes({{"Zucchini  Soup"}, {"apple & pie"}, {"Pea Soup", {}, 30000}}));
  };
  s.failNextCall = [](HostFileSystem& files, unsigned long error) { files.FailNextCall(error); };
  return s;
}

}  // namespace

TEST(WindowsErrorSweep, EveryOperationOfASortFailsWithTheCodeOfItsError) {
  // A file another program holds open, a drive whose disk is gone, a full disk.
  SweepFigures figures = SweepSystemErrors(SortScenario(), {{32, 70}, {21, 71}, {112, 61}});
  std::cout << FiguresText("tndr", figures);
  int reports = 0;
  for (const auto& [outcome, lefts] : figures.outcomes)
    if (outcome.rfind("error report", 0) == 0) ++reports;
  EXPECT_GT(reports, 0);
}
