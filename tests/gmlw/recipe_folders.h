#pragma once

#include <string>
#include <vector>

#include "temp_folder.h"

// A recipe as a test writes it into an INDEX.MME.
struct TestRecipe {
  std::string title;
  int deletionMark = 0;  // stored as 16 bits, low byte first
  int titleLength = -1;  // the length byte; -1: the title's own length
};

// An INDEX.MME: record 1, then one record per recipe, then trailingBytes more.
std::string IndexBytes(const std::vector<TestRecipe>& recipes, size_t trailingBytes = 0);

// GMLW.PRM with the six options, the output folder and the database folders from page 1, row 1.
std::string GemlowSettings(const std::vector<std::string>& options, const std::string& output,
                           const std::vector<std::string>& folders);

// Two databases, SOUPS\ and MAINS\, whose titles make groups of two and three, a group at the
// end, flagged and unflagged twins, empty titles and a title whose length byte is above 60.
void WriteTwoDatabases(const TempFolder& folder);
