#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host_file_system.h"
#include "profile.h"
#include "temp_folder.h"
#include "tree_snapshot.h"

// A whole program run, from the title screen through the path check (F5) and the parameter
// screen (ENTER) to the end of its processing, on files a test prepares in the current folder.
// When a path check takes a failure the program stays on the path screen, and an ESC that
// follows ends it there.
struct FaultScenario {
  ProgramProfile profile;
  std::function<void(const TempFolder&)> prepare;
  std::vector<std::string> databases;      // database folders, relative to the current folder
  std::vector<std::string> outputs;        // the files the processing writes, relative too
  std::vector<std::string> answers = {};   // keys the processing asks for (the picker's)
  std::vector<std::string> oldOrNew = {};  // files a run may leave as they were or as it makes them
  // Makes the run's host file system fail its next system call with a system error (0: none);
  // for the faults that name one.
  std::function<void(HostFileSystem&, unsigned long systemError)> failNextCall = {};
};

struct FaultRunResult {
  int status = 0;
  size_t pendingKeys = 0;
  std::string screen;  // the last frame, one line per row
  std::uint64_t operations = 0;
  std::string failedOperation;  // "operation path" of the failed one
  TreeSnapshot before, after;
};

// Operation at (from 1) fails with code; at 0 fails nothing. A disk that stays full fails every
// write, append and sync from operation at on with "Disk full", as a real one would, where a
// single failure lets a retry succeed.
struct Fault {
  std::uint64_t at = 0;
  int code = 0;
  bool staysFull = false;
  // When not 0, operation at goes on to the host file system, whose first system call in it
  // fails with this error; code is then what that failure must show as.
  unsigned long systemError = 0;
};

FaultRunResult RunScenario(const FaultScenario& scenario, const Fault& fault);

// What a sweep did: file operations of a clean run, faults injected, and for each class of
// outcome how many runs ended in it with which files left differing from a clean run's.
struct SweepFigures {
  std::uint64_t operations = 0;
  int faults = 0;
  std::map<std::string, std::map<std::string, int>> outcomes;
};

// Fails every operation k of the run, 1 to the number a clean run makes, with each of the
// codes, and checks what each run leaves: the error report or an absorbed failure, every
// database with its old or its whole new INDEX.MME (and the old one as INDEX.BAK beside a new
// one), no scratch or settings temporary left, the settings file old or new, outputs cut short
// at most. Failures go to gtest.
SweepFigures SweepFaults(const FaultScenario& scenario, const std::vector<int>& codes);
// The same checks for a disk that fills up at operation k and stays full, for every k.
SweepFigures SweepFillingDisk(const FaultScenario& scenario);
// The same checks with operation k failed inside the host file system by each system error,
// which must show as its code (pairs of error and code; the scenario's failNextCall injects).
SweepFigures SweepSystemErrors(const FaultScenario& scenario,
                               const std::vector<std::pair<unsigned long, int>>& errors);

std::string FiguresText(const std::string& program, const SweepFigures& figures);
