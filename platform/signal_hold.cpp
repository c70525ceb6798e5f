/*
 * Blocks the listed signals in the calling thread and later restores the mask it found, so the end
 * of an inner hold leaves an outer one in force.
 */
#include "signal_hold.h"

#include <signal.h>

#include <cstring>

static_assert(sizeof(sigset_t) <= sizeof(unsigned long long[16]));

namespace {

constexpr int kHeld[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGTSTP};

}  // namespace

SignalHold::SignalHold() {
  sigset_t block;
  sigemptyset(&block);
  for (int s : kHeld) sigaddset(&block, s);
  sigset_t old;
  pthread_sigmask(SIG_BLOCK, &block, &old);
  std::memcpy(saved_, &old, sizeof(old));
}

SignalHold::~SignalHold() {
  sigset_t old;
  std::memcpy(&old, saved_, sizeof(old));
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

bool InterruptsHeldHere() {
  sigset_t mask;
  // With a null set the call only reads the mask.
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  for (int s : kHeld)
    if (!sigismember(&mask, s)) return false;
  return true;
}
