#include "zapper_options.h"

#include "program.h"

bool OptionIsYes(const Program& program, int option) {
  const auto& values = program.state.optionValues;
  return size_t(option) < values.size() && values[size_t(option)] == "Y";
}

RuleOptions ReadRuleOptions(const Program& program) {
  using namespace zapper_option;
  RuleOptions o;
  o.searchReplace = OptionIsYes(program, kSearchReplace);
  o.removeInvalid = OptionIsYes(program, kRemoveInvalid);
  o.changeSubset = OptionIsYes(program, kChangeSubset);
  o.removeDuplicates = OptionIsYes(program, kRemoveDuplicates);
  o.addNone = OptionIsYes(program, kAddNone);
  return o;
}
