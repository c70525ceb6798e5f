#pragma once

#include <string>

#include "host_file_system.h"
#include "profile.h"
#include "scripted_terminal.h"
#include "temp_folder.h"

// A whole program run in-process: a scripted terminal and a temporary current folder.
struct ProgramRun {
  explicit ProgramRun(ProgramProfile profile) : profile(std::move(profile)), files(folder.Path()) {}

  // Runs the program to its end; returns the exit status. A script that runs out fails the test.
  int Run();

  // A row of the last presented frame.
  std::string Row(int row) const;
  std::string Text(int row, int column, int count) const;
  const TextCell& Cell(int row, int column) const;

  TempFolder folder;
  ProgramProfile profile;
  HostFileSystem files;
  FileSystem* fileSystem = &files;  // a test may put a decorator in front
  ScriptedTerminal terminal;
};

// RunProgram on this terminal and file system; a script that runs out fails the test and gives
// -1.
int RunProgramScripted(const ProgramProfile& profile, ScriptedTerminal& terminal,
                       FileSystem& files);

// The keys of a run that goes straight to its processing: past the title screen, the path check
// (F5) and the parameter screen (ENTER).
ScriptedTerminal& StartProcessing(ScriptedTerminal& terminal);

// The 25 rows of a frame, trailing blanks removed, one per line.
std::string FrameText(const TextFrame& frame);
