#pragma once

#include <string>
#include <vector>

#include "recipe_index.h"
#include "settings_text.h"
#include "temp_folder.h"

// Two databases, SOUPS\ and MAINS\, whose titles make groups of two and three, a group at the
// end, flagged and unflagged twins, empty titles and a title whose length byte is above 60: the
// ones of the whole-run cases (cases/inputs/two_databases).
void WriteTwoDatabases(const TempFolder& folder);
