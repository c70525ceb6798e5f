#pragma once

#include "category_rules.h"

struct RunState;

// The zapper's parameter fields, numbered as on the parameter screen and in VSSL.PRM.
namespace zapper_field {
constexpr int kListNoCategory = 1, kZapCategories = 2, kSearchReplace = 3, kRemoveInvalid = 4,
              kChangeSubset = 5, kRemoveDuplicates = 6, kAddNone = 7;
}  // namespace zapper_field

// The zapper's options as they stand now.
struct VsslOptions {
  bool listNoCategory = false;
  bool zapCategories = false;
  RuleOptions rules;  // the five repair options
};

VsslOptions ReadVsslOptions(const RunState& state);
