#pragma once

#include "file_system.h"
#include "profile.h"
#include "terminal.h"

// The whole run of a program in the real terminal and file system. Returns the exit status:
// 0 after a normal end or an abort, 1 after the error report, 2 without a terminal.
int RunProgram(const ProgramProfile& profile);
// The same on a given terminal and file system (tests run whole programs in-process).
int RunProgram(const ProgramProfile& profile, Terminal& terminal, FileSystem& files);
