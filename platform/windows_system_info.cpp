/*
 * Asks Windows how many processors and how much memory there are, with fallbacks when a query
 * fails.
 */
#include "system_info.h"

#include <windows.h>

#include <algorithm>
#include <bit>
#include <cstdint>

int UsableCores() {
  DWORD_PTR process = 0, system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
    return std::popcount(static_cast<unsigned long long>(process));
  // The mask is zero for a process spread over several processor groups, so all groups are counted
  // instead.
  DWORD count = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
  return count > 0 ? int(count) : 1;
}

std::uint64_t MemoryLimit() {
  MEMORYSTATUSEX status;
  status.dwLength = sizeof(status);
  return GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : UINT64_MAX;
}

// A Windows process has no address-space limit of its own to keep within.
size_t MemoryBudget(size_t wanted) {
  return size_t(std::min<std::uint64_t>(wanted, MemoryLimit() / 4));
}
