#include "dos_path.h"

#include "file_system.h"

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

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
