#pragma once

#include "category_rules.h"

struct Program;

// The zapper's options, in the order of the parameter screen and of VSSL.PRM.
namespace zapper_option {
constexpr int kListNoCategory = 0, kZapCategories = 1, kSearchReplace = 2, kRemoveInvalid = 3,
              kChangeSubset = 4, kRemoveDuplicates = 5, kAddNone = 6;
}  // namespace zapper_option

// True only for "Y": any other text counts as no.
bool OptionIsYes(const Program& program, int option);
// The five repair options as they stand now.
RuleOptions ReadRuleOptions(const Program& program);
