#pragma once

#include <cstdio>
#include <cstdlib>

// A broken promise found by a fuzz target: said on stderr, then abort(), which libFuzzer and
// the corpus replay both report as a failure with the input that caused it.
[[noreturn]] inline void FuzzFailure(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, what);
  std::abort();
}

#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : FuzzFailure(#condition, __FILE__, __LINE__))
