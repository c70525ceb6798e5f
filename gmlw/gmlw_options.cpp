/*
 * Reads the six option texts by field number. They fill GmlwOptions by position, so their order
 * must follow its members; a swap would still compile.
 */
#include "gmlw_options.h"

GmlwOptions ReadGmlwOptions(const RunState& state) {
  using namespace finder_field;
  return {OptionText(state, kKeepTitlesList), OptionText(state, kCheckDuplicates),
          OptionText(state, kIgnoreSpecial),  OptionText(state, kIgnoreNumerics),
          OptionText(state, kIncludeSubsets), OptionText(state, kIncludeFlagged)};
}
