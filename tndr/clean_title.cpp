#include "clean_title.h"

#include <algorithm>

#include "ascii_case.h"
#include "field_widths.h"
#include "line_ends.h"

namespace {

constexpr size_t kFilterWidth = 15;

// " and " in any mix of case, found in the upper-case form.
size_t FindFreeStandingAnd(const std::string& t) {
  for (size_t i = 0; i + 5 <= t.size(); ++i)
    if (t[i] == ' ' && UpperAscii(t[i + 1]) == 'A' && UpperAscii(t[i + 2]) == 'N' &&
        UpperAscii(t[i + 3]) == 'D' && t[i + 4] == ' ')
      return i;
  return std::string::npos;
}

void AmpersandToAnd(std::string& t) {
  size_t at = t.find(" & ");
  if (at == std::string::npos) return;
  // The title may not grow past its field (plus the added blank): then every " & " stays.
  const std::string kept = t;
  for (; at != std::string::npos; at = t.find(" & ")) {
    bool hasLower = std::any_of(t.begin(), t.end(), IsLowerAscii);
    t.replace(at, 3, hasLower ? " And " : " AND ");
  }
  if (t.size() > kTitleWidth + 1) t = kept;
}

void AndToAmpersand(std::string& t) {
  for (size_t at = FindFreeStandingAnd(t); at != std::string::npos; at = FindFreeStandingAnd(t))
    t.replace(at, 5, " & ");
}

void RemoveDuplicateSpaces(std::string& t) {
  auto end = std::unique(t.begin(), t.end(), [](char a, char b) { return a == ' ' && b == ' '; });
  t.erase(end, t.end());
}

}  // namespace

std::string CleanTitle(std::string_view title, const TitleCleanOptions& options) {
  std::string t;
  CleanTitleInto(title, options, t);
  return t;
}

void CleanTitleInto(std::string_view title, const TitleCleanOptions& options, std::string& t) {
  t.assign(title);
  // The cleaned title goes into a line of the work file, where a CR or LF stands as a blank: the
  // rules see them as the blanks they become.
  BlankLineEnds(t.data(), t.size());
  t.erase(0, std::min(t.find_first_not_of(' '), t.size()));
  // The added blank lets a word at the very end be matched with a blank on both sides.
  t.push_back(' ');

  if (options.ampersandToAnd) AmpersandToAnd(t);
  if (options.andToAmpersand) AndToAmpersand(t);
  if (options.tildeToComma) std::replace(t.begin(), t.end(), '~', ',');
  if (options.removeDuplicateSpaces) RemoveDuplicateSpaces(t);
  std::string_view filter = std::string_view(options.filterCharacters)
                                .substr(0, std::min(kFilterWidth, options.filterCharacters.size()));
  for (char c : filter)
    if (c != ' ') t.erase(std::remove(t.begin(), t.end(), c), t.end());

  if (t.size() > kTitleWidth) t.resize(kTitleWidth);
  size_t last = t.find_last_not_of(' ');
  t.resize(last == std::string::npos ? 0 : last + 1);
}
