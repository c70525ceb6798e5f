#include "sorter_options.h"

namespace {

bool IsYes(const std::vector<std::string>& values, size_t field) {
  return field <= values.size() && values[field - 1] == "Y";
}

}  // namespace

SorterOptions ReadSorterOptions(const std::vector<std::string>& optionValues) {
  SorterOptions o;
  o.keepTitlesList = IsYes(optionValues, 1);
  o.sortDatabases = IsYes(optionValues, 2);
  o.clean.ampersandToAnd = IsYes(optionValues, 3);
  o.clean.andToAmpersand = IsYes(optionValues, 4);
  o.clean.tildeToComma = IsYes(optionValues, 5);
  o.clean.removeDuplicateSpaces = IsYes(optionValues, 6);
  if (optionValues.size() >= 7) o.clean.filterCharacters = optionValues[6];
  return o;
}
