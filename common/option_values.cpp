/*
 * Looks option values up by field number, counted from 1; a number out of range gives a shared
 * empty string, hence no.
 */
#include "option_values.h"

#include "run_state.h"

bool OptionIsYes(const std::string& value) {
  return value == "Y";
}

bool OptionIsYes(const RunState& state, int field) {
  return OptionIsYes(OptionText(state, field));
}

const std::string& OptionText(const RunState& state, int field) {
  static const std::string kNone;
  if (field < 1 || size_t(field) > state.optionValues.size()) return kNone;
  return state.optionValues[size_t(field - 1)];
}
