#pragma once

#include <functional>

#include "file_system.h"
#include "profile.h"
#include "run_options.h"
#include "terminal.h"

struct Program;

// The whole run of a program as its command line asks: the usage text, the version, a batch
// run, or the screens in the real terminal; always in the real file system. Returns the exit
// status: 0 after a normal end, an abort, the usage text or the version; 1 after an error, also
// when output it wrote was lost; 2 for a usage error or without a terminal; 75 when the current
// folder, or in a batch run a database folder, is in use by another program.
int RunProgram(const ProgramProfile& profile, int argc, char** argv);
// A run on a given terminal and file system (tests run whole programs in-process); a terminal
// without a screen makes it a batch run, or with options.restore a restore; options.dryRun runs
// it on a DryRunFileSystem over files. A program that makes work files, and every dry run,
// removes the scratch files from the current folder at its start, and at its end those and, once
// its work-file cycle has begun, the work files too, however it ends.
int RunProgram(const ProgramProfile& profile, Terminal& terminal, FileSystem& files,
               const RunOptions& options = {});
// What RunProgram does around a run: run gets a fresh Program and returns the exit status; a
// deep exit gives its status, a trapped error the error report and status 1 (a damaged
// settings file at start-up the recovery screen and a new start), and the last screen is
// shown.
int RunTrapped(const ProgramProfile& profile, Terminal& terminal, FileSystem& files,
               const std::function<int(Program&)>& run, const RunOptions& options = {});
