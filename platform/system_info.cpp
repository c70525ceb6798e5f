#include "system_info.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// What the process has mapped, from /proc where it can be read.
std::uint64_t MappedBytes() {
  unsigned long long pages = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return std::uint64_t(pages) * std::uint64_t(::sysconf(_SC_PAGESIZE));
}

// The memory limit of the process's cgroup and of every group above it, the least of them;
// none where no group limits it. /proc/self/cgroup names the groups: "0::PATH" under a unified
// hierarchy (limit in memory.max), "N:memory:PATH" under the memory controller's own
// (memory.limit_in_bytes).
std::uint64_t GroupMemoryLimit() {
  std::uint64_t least = UINT64_MAX;
  std::ifstream groups("/proc/self/cgroup");
  for (std::string line; std::getline(groups, line);) {
    std::string root, file;
    if (line.rfind("0::", 0) == 0) {
      root = "/sys/fs/cgroup";
      file = "memory.max";
    } else if (line.find(":memory:") != std::string::npos) {
      root = "/sys/fs/cgroup/memory";
      file = "memory.limit_in_bytes";
    } else {
      continue;
    }
    for (std::string path = line.substr(line.find(':', line.find(':') + 1) + 1);;) {
      std::ifstream limit(root + path + "/" + file);
      unsigned long long bytes = 0;
      if (limit >> bytes) least = std::min<std::uint64_t>(least, bytes);
      if (path.empty() || path == "/") break;
      path = path.substr(0, path.find_last_of('/'));
    }
  }
  return least;
}

}  // namespace

int UsableCores() {
#ifdef CPU_COUNT  // the process's affinity mask (Linux)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof(set), &set) == 0) {
    int count = CPU_COUNT(&set);
    return count > 0 ? count : 1;
  }
#endif
  long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? int(online) : 1;
}

std::uint64_t MemoryLimit() {
  long pages = ::sysconf(_SC_PHYS_PAGES);
  std::uint64_t machine =
      pages > 0 ? std::uint64_t(pages) * std::uint64_t(::sysconf(_SC_PAGESIZE)) : UINT64_MAX;
  return std::min(machine, GroupMemoryLimit());
}

size_t MemoryBudget(size_t wanted) {
  wanted = size_t(std::min<std::uint64_t>(wanted, MemoryLimit() / 4));
  struct rlimit limit;
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return wanted;
  std::uint64_t mapped = MappedBytes();
  std::uint64_t left = limit.rlim_cur > mapped ? std::uint64_t(limit.rlim_cur) - mapped : 0;
  return size_t(std::min<std::uint64_t>(wanted, left / 2));
}
