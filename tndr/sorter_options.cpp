/*
 * Turns the stored parameter values into a SorterOptions, so that the processing works with named
 * values instead of field numbers.
 */
#include "sorter_options.h"

#include "option_values.h"

SorterOptions ReadSorterOptions(const RunState& state) {
  using namespace sorter_field;
  SorterOptions o;
  o.keepTitlesList = OptionIsYes(state, kKeepTitlesList);
  o.sortDatabases = OptionIsYes(state, kSortDatabases);
  o.clean.ampersandToAnd = OptionIsYes(state, kAmpersandToAnd);
  o.clean.andToAmpersand = OptionIsYes(state, kAndToAmpersand);
  o.clean.tildeToComma = OptionIsYes(state, kTildeToComma);
  o.clean.removeDuplicateSpaces = OptionIsYes(state, kRemoveDuplicateSpaces);
  // Taken as text, not as a yes or no: it is the set of characters to remove.
  o.clean.filterCharacters = OptionText(state, kFilterCharacters);
  return o;
}
