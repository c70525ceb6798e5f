/*
 * Reads the seven option fields into plain flags, so later changes to the settings do not reach a
 * VsslOptions already returned.
 */
#include "vssl_options.h"

#include "option_values.h"

VsslOptions ReadVsslOptions(const RunState& state) {
  using namespace zapper_field;
  VsslOptions o;
  o.listNoCategory = OptionIsYes(state, kListNoCategory);
  o.zapCategories = OptionIsYes(state, kZapCategories);
  // ZapRun takes just this rules part, from a reading of its own.
  o.rules.searchReplace = OptionIsYes(state, kSearchReplace);
  o.rules.removeInvalid = OptionIsYes(state, kRemoveInvalid);
  o.rules.changeSubset = OptionIsYes(state, kChangeSubset);
  o.rules.removeDuplicates = OptionIsYes(state, kRemoveDuplicates);
  o.rules.addNone = OptionIsYes(state, kAddNone);
  return o;
}
