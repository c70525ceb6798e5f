#pragma once

#include <string>

struct RunState;

// The duplicate finder's six options, as the settings file holds them: "Y" means yes, any other
// text no. The texts are kept as they stand because the report echoes them.
struct FinderOptions {
  std::string keepTitlesList, checkDuplicates, ignoreSpecial, ignoreNumerics, includeSubsets,
      includeFlagged;

  static bool IsYes(const std::string& value) { return value == "Y"; }
  bool KeepTitlesList() const { return IsYes(keepTitlesList); }
  bool CheckDuplicates() const { return IsYes(checkDuplicates); }
  bool IgnoreSpecial() const { return IsYes(ignoreSpecial); }
  bool IgnoreNumerics() const { return IsYes(ignoreNumerics); }
  bool IncludeSubsets() const { return IsYes(includeSubsets); }
  bool IncludeFlagged() const { return IsYes(includeFlagged); }
};

// The options in field order from the run state.
FinderOptions ReadFinderOptions(const RunState& state);
