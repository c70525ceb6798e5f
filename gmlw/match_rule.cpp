/*
 * Decides whether two work-file lines belong together, first by equality of the whole keys and
 * then, only when subsets are wanted, by looking for either trimmed key in the other line.
 */
#include "match_rule.h"

#include "work_file_line.h"

namespace {

// A key of blanks alone has no last non-blank, so it gives the empty view that LinesMatch tests
// for.
std::string_view TrimmedKey(std::string_view line) {
  std::string_view key = WorkLineKey(line);
  size_t end = key.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : key.substr(0, end + 1);
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace

bool LinesMatch(std::string_view head, std::string_view line, bool includeSubsets) {
  if (WorkLineKey(head) == WorkLineKey(line)) return true;
  if (!includeSubsets) return false;
  std::string_view headKey = TrimmedKey(head), lineKey = TrimmedKey(line);
  // An all-blank key would be found in every line.
  if (headKey.empty() || lineKey.empty()) return false;
  // Both directions are tried because the shorter key can be on either side: "APPLE PIE" occurs in
  // a line keyed "APPLE PIE DELUXE", but not the other way round.
  return Contains(head, lineKey) || Contains(line, headKey);
}
