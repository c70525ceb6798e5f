#pragma once

#include <memory>
#include <string>

#include "terminal.h"

// The terminal of the system the programs run on: a POSIX terminal, or the Windows console.
// nullptr, with *problem set, when there is none the programs can use.
std::unique_ptr<Terminal> OpenHostTerminal(std::string* problem);
