#pragma once

#include <string>
#include <string_view>
#include <vector>

// The clean-up rules chosen on the parameter screen.
struct TitleCleanOptions {
  bool ampersandToAnd = false;
  bool andToAmpersand = false;
  bool tildeToComma = false;
  bool removeDuplicateSpaces = false;
  // Each non-blank character is removed from titles; only the first 15 positions count.
  std::string filterCharacters;
};

// The cleaned title: every CR and LF a blank, leading blanks gone, the chosen rules applied in
// their fixed order, at most 60 characters, no trailing blanks.
std::string CleanTitle(std::string_view title, const TitleCleanOptions& options);
// The same into a buffer the caller keeps, for passes over many titles.
void CleanTitleInto(std::string_view title, const TitleCleanOptions& options, std::string& t);
