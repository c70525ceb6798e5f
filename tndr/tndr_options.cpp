/*
 * Gathers the sorter's parameter values from the run state into one TndrOptions, field by field.
 * Six are yes/no answers and the seventh, the filter, is taken as text.
 */
#include "tndr_options.h"

#include "option_values.h"

TndrOptions ReadTndrOptions(const RunState& state) {
  using namespace sorter_field;
  TndrOptions o;
  o.keepTitlesList = OptionIsYes(state, kKeepTitlesList);
  o.sortDatabases = OptionIsYes(state, kSortDatabases);
  o.clean.ampersandToAnd = OptionIsYes(state, kAmpersandToAnd);
  o.clean.andToAmpersand = OptionIsYes(state, kAndToAmpersand);
  o.clean.tildeToComma = OptionIsYes(state, kTildeToComma);
  o.clean.removeDuplicateSpaces = OptionIsYes(state, kRemoveDuplicateSpaces);
  o.clean.filterCharacters = OptionText(state, kFilterCharacters);
  return o;
}
