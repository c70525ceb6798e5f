#include "dos_path.h"

#include "file_system.h"

DosPath ParseDosPath(std::string_view text) {
  if (text.size() >= 2 && text[1] == ':') throw TrappedError{ErrorCode::kDeviceUnavailable};
  // No file name holds a NUL; the system would cut the host path there and name another file.
  if (text.find('\0') != std::string_view::npos) throw TrappedError{ErrorCode::kBadFilename};
  DosPath path;
  path.absolute = !text.empty() && IsPathSeparator(text[0]);
  std::string part;
  for (char c : text) {
    if (IsPathSeparator(c)) {
      if (!part.empty()) path.components.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) path.components.push_back(std::move(part));
  return path;
}
