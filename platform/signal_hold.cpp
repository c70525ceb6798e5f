#include "signal_hold.h"

#include <signal.h>

#include <cstring>
#include <initializer_list>

static_assert(sizeof(sigset_t) <= sizeof(unsigned long long[16]));

SignalHold::SignalHold() {
  sigset_t block;
  sigemptyset(&block);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP}) sigaddset(&block, s);
  sigset_t old;
  pthread_sigmask(SIG_BLOCK, &block, &old);
  std::memcpy(saved_, &old, sizeof(old));
}

SignalHold::~SignalHold() {
  sigset_t old;
  std::memcpy(&old, saved_, sizeof(old));
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

bool InterruptsHeld() {
  sigset_t now;
  pthread_sigmask(SIG_BLOCK, nullptr, &now);
  return sigismember(&now, SIGINT) == 1 && sigismember(&now, SIGTERM) == 1;
}
