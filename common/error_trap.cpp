/*
 * Keeps the texts of the run-time error codes and puts failures on the screen. The built-in list
 * is copied into the program's state, indexed by code, so LoadErrorMessages has to run before
 * ErrorText can find a text there. ReportError quotes that text on a fresh PlainFrame, while
 * RecoverSettings does without the table and draws its own screen.
 */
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
    {ErrorCode::kSyntaxError, "Syntax error"},
    {ErrorCode::kReturnWithoutGosub, "Return without gosub"},
    {ErrorCode::kOutOfData, "Out of data"},
    {ErrorCode::kIllegalFunction, "Illegal function"},
    {ErrorCode::kOverflow, "Overflow"},
    {ErrorCode::kOutOfMemory, "Out of memory"},
    {ErrorCode::kSubscriptOutOfRange, "Subscript out of range"},
    {ErrorCode::kDuplicateDefinition, "Duplicate definition"},
    {ErrorCode::kDivisionByZero, "Division by zero"},
    {ErrorCode::kTypeMismatch, "Type mismatch"},
    {ErrorCode::kOutOfStringSpace, "Out of string space"},
    {ErrorCode::kStringFormulaTooComplex, "String formula too complex"},
    {ErrorCode::kNoResume, "No resume"},
    {ErrorCode::kResumeWithoutError, "Resume without error"},
    {ErrorCode::kDeviceTimeout, "Device timeout"},
    {ErrorCode::kDeviceFault, "Device fault"},
    {ErrorCode::kOutOfPaper, "Out of paper"},
    {ErrorCode::kCaseElseExpected, "Case else expected"},
    {ErrorCode::kVariableRequired, "Variable Required"},
    {ErrorCode::kFieldOverflow, "Field overflow"},
    {ErrorCode::kInternalError, "Internal error"},
    {ErrorCode::kBadFileNameOrNumber, "Bad File name or number"},
    {ErrorCode::kFileNotFound, "File not found"},
    {ErrorCode::kBadFileMode, "Bad File mode"},
    {ErrorCode::kFileAlreadyOpen, "File already open"},
    {ErrorCode::kFieldStatementActive, "Field statement active"},
    {ErrorCode::kDeviceIoError, "Device i/o error"},
    {ErrorCode::kFileAlreadyExists, "File already exists"},
    {ErrorCode::kBadRecordLength, "Bad record len"},
    {ErrorCode::kDiskFull, "Disk full"},
    {ErrorCode::kInputPastEnd, "Input past end of File"},
    {ErrorCode::kBadRecordNumber, "Bad record number"},
    {ErrorCode::kBadFilename, "Bad Filename"},
    {ErrorCode::kTooManyOpenFiles, "Too many open Files"},
    {ErrorCode::kDeviceUnavailable, "Device unavailable"},
    {ErrorCode::kCommBufferOverflow, "Comm Buffer overflow"},
    {ErrorCode::kPermissionDenied, "Permission denied"},
    {ErrorCode::kDiskNotReady, "disk not ready"},
    {ErrorCode::kDiskMediaError, "disk media error"},
    {ErrorCode::kAdvancedFeatureUnavailable, "advanced feature unavailable"},
    {ErrorCode::kRenameAcrossDisks, "Rename across disks"},
    {ErrorCode::kPathFileAccessError, "Path / File access error"},
    {ErrorCode::kPathNotFound, "Path not found"},
    {0, "[eod]"},
};

}  // namespace

void LoadErrorMessages(Program& program) {
  ErrorMessageTable& table = program.state.messages;
  // Emptying the table first leaves an empty text for the codes the list does not name.
  table = {};
  size_t i = 0;
  // The loop stops on the highest code, not on the marker, so that entry must be in the list and
  // stand last before the marker. The others may come in any order, as each goes to the slot of
  // its own code.
  for (;; ++i) {
    table[size_t(kMessages[i].code)] = std::string(kMessages[i].text);
    if (kMessages[i].code == ErrorCode::kHighestCode) break;
  }
  // Here i still points at the highest code. An entry placed after it would not be copied, so
  // anything but the marker in the next place ends the program.
  if (kMessages[i + 1].text != "[eod]") throw ProgramEnd{1};
}

const std::string& ErrorText(const Program& program, int code) {
  // Static, because a reference to it is returned and must stay valid after the call.
  static const std::string kNone;
  // The range is checked before the cast, which would turn a negative code into a huge index.
  if (code < 1 || code > ErrorCode::kHighestCode) return kNone;
  return program.state.messages[size_t(code)];
}

// The sign takes the first place: 53 gives " 53 " and -5 gives "-5 ".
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
  // PlainNumber brings its own blanks, so code 53 in section 2 reads "occured:  53 ,in section:  2
  // ".
  s.PrintLine("An error has occured: " + PlainNumber(code) +
              ",in section: " + PlainNumber(program.state.section));
  s.PrintLine();
  s.PrintLine("The error reported was: \"" + ErrorText(program, code) + "\"");
  if (!file.empty()) s.PrintLine("while working on " + file);
  s.PrintLine();
}

// The colours come from the state, so they must already be set when this is called. Which key is
// pressed makes no difference.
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
