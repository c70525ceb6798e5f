/*
 * Copies the run state's option values, taken by position from 0, into the six texts; a missing
 * value becomes empty text, which counts as no.
 */
#include "finder_options.h"

#include "run_state.h"

FinderOptions ReadFinderOptions(const RunState& state) {
  auto value = [&](size_t field) {
    return field < state.optionValues.size() ? state.optionValues[field] : std::string();
  };
  return {value(0), value(1), value(2), value(3), value(4), value(5)};
}
