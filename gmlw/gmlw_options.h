#pragma once

#include <string>

#include "option_values.h"

// The duplicate finder's parameter fields, numbered as on the parameter screen and in GMLW.PRM.
namespace finder_field {
constexpr int kKeepTitlesList = 1, kCheckDuplicates = 2, kIgnoreSpecial = 3, kIgnoreNumerics = 4,
              kIncludeSubsets = 5, kIncludeFlagged = 6;
}  // namespace finder_field

// The duplicate finder's six options as they stand now. The texts are kept as they stand
// because the report echoes them.
struct GmlwOptions {
  std::string keepTitlesList, checkDuplicates, ignoreSpecial, ignoreNumerics, includeSubsets,
      includeFlagged;

  bool KeepTitlesList() const { return OptionIsYes(keepTitlesList); }
  bool CheckDuplicates() const { return OptionIsYes(checkDuplicates); }
  bool IgnoreSpecial() const { return OptionIsYes(ignoreSpecial); }
  bool IgnoreNumerics() const { return OptionIsYes(ignoreNumerics); }
  bool IncludeSubsets() const { return OptionIsYes(includeSubsets); }
  bool IncludeFlagged() const { return OptionIsYes(includeFlagged); }
};

GmlwOptions ReadGmlwOptions(const RunState& state);
