/*
 * Creates the thread under a SignalHold and turns either way its construction can fail into the
 * same out-of-memory TrappedError.
 */
#include "thread_start.h"

#include <new>
#include <system_error>
#include <utility>

#include "file_system.h"
#include "signal_hold.h"

std::thread StartThread(std::function<void()> body) {
  SignalHold hold;
  try {
    return std::thread(std::move(body));
  } catch (const std::system_error&) {
    throw TrappedError{ErrorCode::kOutOfMemory};
  } catch (const std::bad_alloc&) {
    throw TrappedError{ErrorCode::kOutOfMemory};
  }
}
