/*
 * Counts the cores in the affinity mask, or those online if that cannot be read, and never returns
 * below 1.
 */
#include "system_info.h"

#include <sched.h>
#include <unistd.h>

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
