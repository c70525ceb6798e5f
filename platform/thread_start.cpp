#include "thread_start.h"

#include <new>
#include <system_error>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#include <pthread.h>
#endif

#include "file_system.h"
#include "signal_hold.h"

namespace {

// A thread's stack, and a heap of the allocator for it, are address space taken whole, and a
// memory limit (ulimit -v) counts address space: with a worker per core, 8 MiB of stack and
// 64 MiB of heap each would take most of a tight limit. The workers need little stack, and
// share a few heaps.
void ReserveLittleForThreads() {
#ifdef __GLIBC__
  constexpr size_t kStack = size_t(1) << 20;
  constexpr int kHeaps = 4;
  pthread_attr_t attr;
  if (pthread_getattr_default_np(&attr) == 0) {
    size_t stack = 0;
    if (pthread_attr_getstacksize(&attr, &stack) == 0 && stack > kStack &&
        pthread_attr_setstacksize(&attr, kStack) == 0)
      pthread_setattr_default_np(&attr);
    pthread_attr_destroy(&attr);
  }
  mallopt(M_ARENA_MAX, kHeaps);
#endif
}

}  // namespace

std::thread StartThread(std::function<void()> body) {
  ReserveLittleForThreads();
  SignalHold hold;
  try {
    return std::thread(std::move(body));
  } catch (const std::system_error&) {
    throw TrappedError{ErrorCode::kOutOfMemory};
  } catch (const std::bad_alloc&) {
    throw TrappedError{ErrorCode::kOutOfMemory};
  }
}
