#pragma once

// While one exists, interrupts (Ctrl-C, hang-up, termination, quit, a closed pipe, suspend) wait,
// so a step that must not be cut in two, such as the swap of two indexes, runs to its end.
class SignalHold {
 public:
  SignalHold();
  ~SignalHold();
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;

 private:
  unsigned long long saved_[16];
};

// Whether the calling thread holds every interrupt SignalHold holds.
bool InterruptsHeldHere();
