#pragma once

#include "clean_title.h"

struct RunState;

// The title sorter's parameter fields, numbered as on the parameter screen and in TNDR.PRM.
namespace sorter_field {
constexpr int kKeepTitlesList = 1, kSortDatabases = 2, kAmpersandToAnd = 3, kAndToAmpersand = 4,
              kTildeToComma = 5, kRemoveDuplicateSpaces = 6, kFilterCharacters = 7;
}  // namespace sorter_field

// The title sorter's seven options as they stand now.
struct TndrOptions {
  bool keepTitlesList = false;
  bool sortDatabases = false;
  TitleCleanOptions clean;
};

TndrOptions ReadTndrOptions(const RunState& state);
