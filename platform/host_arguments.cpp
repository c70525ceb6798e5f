// The arguments of a POSIX process are in the GNU form already.
#include "host_arguments.h"

std::vector<std::string> HostArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}
