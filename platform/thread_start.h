#pragma once

#include <functional>
#include <thread>

// Starts a thread that holds the interrupts (those SignalHold holds) from its first
// instruction: it is created while the calling thread holds them, and inherits that mask. Only
// the main thread then ever takes an interrupt, so none can land in a worker while the main
// thread holds them (as during an index swap). A thread the system refuses throws
// TrappedError{ErrorCode::kOutOfMemory}.
std::thread StartThread(std::function<void()> body);

// How a pool starts its threads; tests hand in one that refuses.
using ThreadStarter = std::thread (*)(std::function<void()> body);
