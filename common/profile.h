#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ascii_case.h"
#include "file_system.h"
#include "pieces.h"
#include "sections.h"

struct Program;

// The version of all three programs, as the header bar and the title screen show it.
inline constexpr char kProgramVersion[] = "1.02";

// One field of the parameter screen.
struct OptionField {
  std::string name;  // the option's name, e.g. "KeepTitlesList"
  int row = 0;
  int valueColumn = 0;
  int labelColumn = 0;
  Pieces label;  // the marked words in the Highlight colours
  std::string defaultValue;
  bool isText = false;  // the title sorter's 15-character filter
};

// The per-program constants that parametrise the shared run sequence and screens.
struct ProgramProfile {
  std::string displayName;   // "Vossel"
  std::string shortName;     // "VSSL"
  std::string settingsFile;  // "VSSL.PRM"
  std::string titleLine1, titleLine2;
  int bannerColumn = 13;
  std::string headerBefore, headerAfter;  // the header bar around the version
  std::string outputLabel;
  int outputColumn = 27;
  std::string outputTestFile;  // the file the output folder's write test uses
  std::string outputHint;      // shown when the output folder is the current folder
  std::string headingExample;  // after the path screen's heading
  // What the program does to the user's databases: the notice bar of the boxed frames (80
  // columns) and row 18 of the title screen.
  std::string noticeBar;
  std::string titleNotice;
  std::array<std::string, 3> pathHelpLines;
  std::vector<OptionField> fields;
  std::string parameterKeyLineLead;          // the blanks before the parameter screen's key line
  int sharedSection = section::kTitlesList;  // the section of the routines many steps share
  bool widePathErrors = false;               // path errors as " [text]" ending in column 76
  int exclusiveFieldA = 0, exclusiveFieldB = 0;  // fields never both "Y" (0: none)
  // How the database folders are locked: alone where indexes are rewritten, shared where they
  // are only read.
  LockKind databaseLock = LockKind::kExclusive;
  // The option field whose "Y" makes the program rewrite the index of every database it visits
  // (0: it never rewrites one).
  int rewriteField = 0;
  // Whether the program makes the work files (and the sort's scratch files) in the current
  // folder; only such a program removes what a run of its kind left there.
  bool makesWorkFiles = false;
  // The usage text of the command line: what the program does, and the files it reads and
  // writes, by folder.
  std::vector<std::string> usageAbout, usageFiles;

  // The processing after the closing step; it prints the summary.
  std::function<void(Program&)> process;
  // The help page of a parameter field (1-based).
  std::function<void(Program&, int)> fieldHelp;

  int TextField() const {
    for (size_t i = 0; i < fields.size(); ++i)
      if (fields[i].isText) return int(i) + 1;
    return 0;
  }
  int SettingsLines() const { return int(fields.size()) + 1 + 90; }
  // The name the program is started by: the short name in lower case ("vssl").
  std::string CommandName() const { return LowerAscii(shortName); }
};
