#include "progress_panel.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "formats.h"
#include "frames.h"
#include "program.h"
#include "recipe_files.h"

namespace {

constexpr std::string_view kFolderLineEnd = "INDEX.MME...               ";
constexpr std::string_view kPerDatabase = "(% for this database only):              ";

// The second path slot decides the form of the percentage row: empty or below "A" means one
// database. A leading "/" is the root here, as a leading "\" is, so it counts as one too.
bool SeveralDatabases(std::string_view secondSlot) {
  if (secondSlot.empty()) return false;
  if (IsSeparatorChar(secondSlot[0])) return true;
  return static_cast<unsigned char>(secondSlot[0]) >= 'A';
}

// Writes the digits of n right to left, ending just before end, with a comma between groups of
// three; returns the new start.
char* PutGrouped(char* end, unsigned long long n) {
  int digits = 0;
  do {
    if (digits > 0 && digits % 3 == 0) *--end = ',';
    *--end = char('0' + n % 10);
    n /= 10;
    ++digits;
  } while (n > 0);
  return end;
}

// These run for every record, so the usual ranges are formatted by hand into a fixed field; a
// value outside them goes through the general picture, which has the same rules.
std::string_view PanelCount(long long count, char (&field)[9]) {
  if (count < 0 || count > 9999999) return {};
  for (char& c : field) c = ' ';
  PutGrouped(field + 9, static_cast<unsigned long long>(count));
  return {field, 9};
}

std::string_view PanelPercent(double percent, char (&field)[7]) {
  if (!(percent >= 0 && percent < 1000)) return {};
  long long hundredths = std::llround(percent * 100);
  if (hundredths > 99999) return {};
  for (char& c : field) c = ' ';
  field[6] = '%';
  field[5] = char('0' + hundredths % 10);
  field[4] = char('0' + hundredths / 10 % 10);
  field[3] = '.';
  PutGrouped(field + 3, static_cast<unsigned long long>(hundredths / 100));
  return {field, 7};
}

}  // namespace

ProgressPanel::ProgressPanel(Program& program, ProgressLayout layout)
    : program_(program), layout_(std::move(layout)) {}

void ProgressPanel::ShowDatabase(const std::string& folder, int row) {
  Screen& s = program_.screen;
  s.Locate(layout_.headerRow, 1);
  s.PrintLine(FormatPicture(layout_.activity, row));
  s.PrintLine("     " + folder + std::string(kFolderLineEnd));
}

void ProgressPanel::ShowLabels() {
  Screen& s = program_.screen;
  s.Locate(layout_.labelRow, 15);
  s.Print(layout_.counterLabel);
  if (layout_.alwaysSingle || !SeveralDatabases(program_.state.pathGrid.At(1, 2))) {
    s.Locate(layout_.labelRow + 1, layout_.colonColumn);
    s.Print(":");
  } else {
    s.Locate(layout_.labelRow + 1, 15);
    s.Print(kPerDatabase);
  }
  DrawBox(program_, layout_.boxTop, layout_.boxLeft, layout_.boxBottom, layout_.boxRight,
          BoxStyle::kDouble);
}

void ProgressPanel::Update(long long count, double percent) {
  Screen& s = program_.screen;
  char countField[9];
  std::string_view countText = PanelCount(count, countField);
  s.Locate(layout_.labelRow, layout_.countColumn);
  if (countText.empty())
    s.Print(FormatPicture("#,###,###", double(count)));
  else
    s.Print(countText);
  char percentField[7];
  std::string_view percentText = PanelPercent(percent, percentField);
  s.Locate(layout_.labelRow + 1, layout_.percentColumn);
  if (percentText.empty())
    s.Print(FormatPicture("###.##%", percent));
  else
    s.Print(percentText);
  program_.ShowThrottled();
}
