#include "error_trap.h"

#include <string_view>
#include <utility>

#include "frames.h"
#include "program.h"
#include "prompt.h"

namespace {

struct Message {
  int code;
  std::string_view text;
};

// The built-in list, ended by its marker.
constexpr Message kMessages[] = {
    {2, "Syntax error"},
    {3, "Return without gosub"},
    {4, "Out of data"},
    {5, "Illegal function"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {10, "Duplicate definition"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {14, "Out of string space"},
    {16, "String formula too complex"},
    {19, "No resume"},
    {20, "Resume without error"},
    {24, "Device timeout"},
    {25, "Device fault"},
    {27, "Out of paper"},
    {39, "Case else expected"},
    {40, "Variable Required"},
    {50, "Field overflow"},
    {51, "Internal error"},
    {52, "Bad File name or number"},
    {53, "File not found"},
    {54, "Bad File mode"},
    {55, "File already open"},
    {56, "Field statement active"},
    {57, "Device i/o error"},
    {58, "File already exists"},
    {59, "Bad record len"},
    {61, "Disk full"},
    {62, "Input past end of File"},
    {63, "Bad record number"},
    {64, "Bad Filename"},
    {67, "Too many open Files"},
    {68, "Device unavailable"},
    {69, "Comm Buffer overflow"},
    {70, "Permission denied"},
    {71, "disk not ready"},
    {72, "disk media error"},
    {73, "advanced feature unavailable"},
    {74, "Rename across disks"},
    {75, "Path / File access error"},
    {76, "Path not found"},
    {0, "[eod]"},
};

}  // namespace

void LoadErrorMessages(Program& program) {
  ErrorMessageTable& table = program.state.messages;
  table = {};
  size_t i = 0;
  for (;; ++i) {
    table[size_t(kMessages[i].code)] = std::string(kMessages[i].text);
    if (kMessages[i].code == 76) break;
  }
  if (kMessages[i + 1].text != "[eod]") throw ProgramEnd{1};
}

const std::string& ErrorText(const Program& program, int code) {
  static const std::string kNone;
  if (code < 1 || code > 76) return kNone;
  return program.state.messages[size_t(code)];
}

std::string PlainNumber(long long n) {
  std::string text(1, n < 0 ? '-' : ' ');
  text.append(std::to_string(n < 0 ? -n : n));
  text.push_back(' ');
  return text;
}

void ReportError(Program& program, int code, const std::string& file) {
  PlainFrame(program);
  Screen& s = program.screen;
  s.PrintLine();
  s.PrintLine("An error has occured: " + PlainNumber(code) + ",in section: " +
              PlainNumber(program.state.section));
  s.PrintLine();
  s.PrintLine("The error reported was: \"" + ErrorText(program, code) + "\"");
  if (!file.empty()) s.PrintLine("while working on " + file);
  s.PrintLine();
}

void RecoverSettings(Program& program) {
  // A file that cannot be deleted would be read again at every new start: that failure is
  // reported instead.
  program.files.Delete(program.profile.settingsFile);
  program.Colours(program.state.colours.normal);
  Screen& s = program.screen;
  s.Cls();
  s.PrintLine("Sorry, there has been a problem with your configuration file");
  s.PrintLine("perhaps related to upgrading to a newer version of the utility.");
  s.PrintLine();
  s.PrintLine("Press any key to continue using default parameters");
  WaitForKey(program);
}
