#include "thread_start.h"

#include <new>
#include <system_error>
#include <utility>

#include "file_system.h"
#include "signal_hold.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#endif

namespace {

#if defined(__GLIBC__)
// A worker's tasks need little stack; the system's default (8 MiB) is taken from the address
// space for every thread, which counts against a limit on it.
constexpr size_t kWorkerStackBytes = size_t(1) << 20;
// Under a limit on the address space, threads share this many malloc arenas: each thread's own
// would take 64 MiB of it.
constexpr int kArenasUnderLimit = 2;

// Threads started from now on take less of the address space.
void TakeLittleAddressSpace() {
  pthread_attr_t attr;
  if (::pthread_getattr_default_np(&attr) == 0) {
    size_t stack = 0;
    if (::pthread_attr_getstacksize(&attr, &stack) == 0 && stack > kWorkerStackBytes) {
      ::pthread_attr_setstacksize(&attr, kWorkerStackBytes);
      ::pthread_setattr_default_np(&attr);
    }
    ::pthread_attr_destroy(&attr);
  }
  struct rlimit limit;
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    ::mallopt(M_ARENA_MAX, kArenasUnderLimit);
}
#else
void TakeLittleAddressSpace() {}
#endif

}  // namespace

std::thread StartThread(std::function<void()> body) {
  TakeLittleAddressSpace();
  SignalHold hold;
  try {
    return std::thread(std::move(body));
  } catch (const std::system_error&) {
    throw TrappedError{ErrorCode::kOutOfMemory};
  } catch (const std::bad_alloc&) {
    throw TrappedError{ErrorCode::kOutOfMemory};
  }
}
