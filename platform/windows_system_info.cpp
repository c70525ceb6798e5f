/*
 * Counts the processors this process may run on from its affinity mask, else the machine's active
 * ones, at least one.
 */
#include "system_info.h"

#include <windows.h>

#include <bit>

int UsableCores() {
  DWORD_PTR process = 0, system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
    return std::popcount(static_cast<unsigned long long>(process));
  DWORD count = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
  return count > 0 ? int(count) : 1;
}
