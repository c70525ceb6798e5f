#pragma once

// The number of cores this process may run on (honours taskset and cgroup affinity).
int UsableCores();
