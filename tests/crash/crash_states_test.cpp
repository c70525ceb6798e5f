// The models of what a power cut leaves, on small recordings made by hand.
#include "crash_states.h"

#include <gtest/gtest.h>

namespace {

TEST(CrashStates, Placeholder) {}

}  // namespace
