#include "working_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

bool EnterWorkingFolder(const std::string& folder, std::string& reason) {
  // chdir("") fails as a missing folder, which is what an empty argument names.
  if (::chdir(folder.c_str()) == 0) return true;
  reason = std::strerror(errno);
  return false;
}
