#pragma once

#include <string>
#include <vector>

#include "program_run.h"
#include "scripted_terminal.h"
#include "temp_folder.h"

// The first difference of two texts, for a failure message that does not print megabytes.
inline std::string FirstDifference(const std::string& got, const std::string& want) {
  size_t at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  size_t from = at < 80 ? 0 : at - 80;
  return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size()) +
         ", first difference at byte " + std::to_string(at) + ":\n got: " + got.substr(from, 160) +
         "\nwant: " + want.substr(from, 160);
}
