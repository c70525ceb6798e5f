#pragma once

#include <string>

#include "crash_states.h"

namespace crash {

// How the programs tell a folder left between the two renames of a swap.
inline constexpr const char* kSwapCutShort = "[INDEX.NEW ready, INDEX.BAK kept]";

// What a user must find after a power cut during one recorded run, and after starting again.
class StateCheck {
 public:
  virtual ~StateCheck() = default;
  // What went wrong, "" when nothing did; betweenRenames tells whether a database stood between
  // the renames of its swap.
  virtual std::string Check(const CrashState& state, bool& betweenRenames) const = 0;
};

}  // namespace crash
