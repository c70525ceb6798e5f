#pragma once

#include <string>

#include "ascii_case.h"

// The last line of --help: where a user of this system reads the program's manual. Windows has
// no manual pages; its programs come with their manuals as text files beside them.
inline std::string ManualHint(const std::string& commandName) {
#ifdef _WIN32
  return "More in the manual: " + UpperAscii(commandName) + ".TXT beside " + commandName + ".exe";
#else
  return "More in the manual page: man " + commandName;
#endif
}
