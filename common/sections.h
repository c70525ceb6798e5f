#pragma once

// Section numbers of the error trap. The report shows them, so each step keeps its number; steps
// that stand in the same place in different programs share one.
namespace section {
constexpr int kStartUp = 1;
constexpr int kPathScreen = 10000, kPathOutput = 10100, kPathRows = 10200, kPathWait = 10300,
              kPathKeyLookup = 10399, kPathAction = 10400;
constexpr int kChecks = 1111;
constexpr int kDispatch = 3000;
constexpr int kZapRun = 3100, kGathering = 3100;
constexpr int kSort = 3200, kRewrite = 3200;
constexpr int kNoCategoryList = 3300, kTitlesList = 3300;
constexpr int kDuplicateSearch = 3400;
}  // namespace section
