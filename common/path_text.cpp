/*
 * Text rules for folder paths, without touching the disk: how a typed path is stored and when two
 * paths count as equal.
 */
#include "path_text.h"

#include "dos_path.h"

bool IsCurrentFolderPath(std::string_view path) {
  return path == ".\\" || path == "./";
}

std::string CommittedPathText(std::string text) {
  if (text.empty()) return text;
  if (text.size() == 1 && IsPathSeparator(text[0])) return {};
  if (IsPathSeparator(text.back())) return text;
  // "/HOME/ME/MM" must become "/HOME/ME/MM/", not a path of mixed separators.
  size_t last = text.find_last_of("\\/");
  text += last == std::string::npos ? '\\' : text[last];
  return text;
}

// Lengths are compared first, so "DB" and "DB\" differ; letter case counts too.
bool SamePathText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && !(IsPathSeparator(a[i]) && IsPathSeparator(b[i]))) return false;
  return true;
}
