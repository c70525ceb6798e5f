#pragma once

#include <cstddef>
#include <cstdint>

// The entry every fuzz target defines; libFuzzer calls it with each input, and the corpus
// replay of the test suite with every file of the target's corpus.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
