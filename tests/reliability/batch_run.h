#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "batch_terminal.h"
#include "host_file_system.h"
#include "output_streams.h"
#include "profile.h"
#include "run_options.h"
#include "run_program.h"
#include "temp_folder.h"

// A whole run without screens in-process, as the command line starts one: a temporary current
// folder, the output and error streams kept (or the output sent where a test says), and the
// command line's run options.
struct BatchRun {
  explicit BatchRun(ProgramProfile profile, std::ostream* output = nullptr)
      : profile(std::move(profile)),
        files(folder.Path()),
        streams(output ? *output : out, err, this->profile.CommandName()),
        terminal(streams, false) {}
  int Run() { return RunProgram(profile, terminal, files, options); }
  int RunOn(FileSystem& on) { return RunProgram(profile, terminal, on, options); }
  std::vector<std::string> OutLines() const { return Lines(out.str()); }
  std::vector<std::string> ErrLines() const { return Lines(err.str()); }

  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  TempFolder folder;
  ProgramProfile profile;
  HostFileSystem files;
  RunOptions options;
  std::ostringstream out, err;
  OutputStreams streams;
  BatchTerminal terminal;
};
