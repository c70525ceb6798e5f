#pragma once

#include <string>
#include <string_view>
#include <vector>

// A DOS path text taken apart: "\" and "/" both separate, a leading separator starts at the
// root, ".\" is the current folder. A drive prefix such as "C:" names no device here and
// throws TrappedError{ErrorCode::kDeviceUnavailable}; a NUL byte, which no file name can hold,
// throws TrappedError{ErrorCode::kBadFilename}.
struct DosPath {
  bool absolute = false;
  std::vector<std::string> components;  // never empty strings
};

DosPath ParseDosPath(std::string_view text);

// True for the path separators of a path text.
inline bool IsPathSeparator(char c) {
  return c == '\\' || c == '/';
}
