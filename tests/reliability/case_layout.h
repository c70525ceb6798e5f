#pragma once

#include <functional>
#include <string>
#include <vector>

#include "file_system.h"
#include "profile.h"
#include "scripted_terminal.h"
#include "temp_folder.h"
#include "tree_snapshot.h"

// Whole runs of the real file system in a layout of their own, under one temporary folder:
// a current folder ("cur") with the settings file, its databases SOUPS and MAINS and its
// output folder OUT, and beside it a folder "elsewhere" with a file "target" that planted links
// point at and that no run may change.
namespace reliability {

enum class Tool { kVssl, kTndr, kGmlw };
const std::vector<Tool>& AllTools();
ProgramProfile ProfileOf(Tool tool);
std::string NameOf(Tool tool);
bool Rewrites(Tool tool);
// The options of the layout's settings files, the same for every run of one program.
std::vector<std::string> OptionsOf(Tool tool);

// Writes the layout with the current folder cur and databases named by these folder texts
// (each made under cur, upper case, with an index and a category table that every program
// changes or reports on).
void WriteLayout(const TempFolder& root, Tool tool, const std::string& cur = "cur",
                 const std::vector<std::string>& databases = {"SOUPS", "MAINS"});

struct CaseRun {
  int status = -1;
  size_t pendingKeys = 0;  // 1: the run went through to its end; 0: it ended before
  std::vector<std::string> frames;

  bool Showed(const std::string& text) const;
  std::string LastFrame() const { return frames.empty() ? "" : frames.back(); }
};

// A run in root/cur: past the title screen, F5, ENTER, then ESC. wrap may put a decorator in
// front of the file system.
using Wrap = std::function<FileSystem&(FileSystem&)>;
CaseRun RunCase(const TempFolder& root, Tool tool, const std::string& cur = "cur",
                const Wrap& wrap = {});

// What a run must leave: every database's INDEX.MME its old or its complete new content, the
// old one as INDEX.BAK beside a new one (a folder that had no index left as it was), and
// nothing under elsewhere changed. newIndexes holds a clean run's INDEX.MME by path; before is
// the tree as it was.
void ExpectOldOrNew(const TreeSnapshot& before, const TreeSnapshot& after,
                    const TreeSnapshot& newIndexes, const std::vector<std::string>& databases);

}  // namespace reliability
