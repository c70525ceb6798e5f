#pragma once

#include <cstddef>
#include <cstdint>

// The number of cores this process may run on (honours taskset and cgroup affinity).
int UsableCores();

// The memory this process and the page cache of its files may take together: the machine's, or
// less where the process runs in a group with a memory limit of its own (a cgroup).
std::uint64_t MemoryLimit();

// The memory a step may take of what it would like (its buffers, the views of its files): all of
// it, but no more than a quarter of the memory limit, so its files' pages fit beside it; and
// where the process's address space is limited (RLIMIT_AS), no more than half of what the limit
// leaves beside what is mapped now, so the step's smaller buffers, the threads' stacks and the
// other steps still fit.
size_t MemoryBudget(size_t wanted);
