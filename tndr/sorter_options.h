#pragma once

#include <string>
#include <vector>

#include "clean_title.h"

// The title sorter's seven options, read from the option values in field order. Any value
// other than "Y" counts as no.
struct SorterOptions {
  bool keepTitlesList = false;
  bool sortDatabases = false;
  TitleCleanOptions clean;
};

SorterOptions ReadSorterOptions(const std::vector<std::string>& optionValues);
