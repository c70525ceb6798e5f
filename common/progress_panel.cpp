#include "progress_panel.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "dos_path.h"
#include "formats.h"
#include "frames.h"
#include "program.h"

namespace {

constexpr std::string_view kFolderLineEnd = "INDEX.MME...               ";
constexpr std::string_view kPerDatabase = "(% for this database only):              ";

// The second path slot decides the form of the percentage row: empty or below "A" means one
// database. A leading "/" is the root here, as a leading "\" is, so it counts as one too.
bool SeveralDatabases(std::string_view secondSlot) {
  if (secondSlot.empty()) return false;
  if (IsPathSeparator(secondSlot[0])) return true;
  return static_cast<unsigned char>(secondSlot[0]) >= 'A';
}

}  // namespace

ProgressPanel::ProgressPanel(Program& program, ProgressLayout layout)
    : program_(program),
      layout_(std::move(layout)),
      count_(layout_.labelRow, layout_.countColumn),
      percent_(layout_.labelRow + 1, layout_.percentColumn) {}

void ProgressPanel::ShowDatabase(const std::string& folder, int row) {
  // Without a screen the step is named with its folder: the row on its page would mislead.
  std::string_view activity = layout_.activity;
  program_.terminal.ReportStep(std::string(activity.substr(0, activity.find("Database File"))) +
                               folder);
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
  // This runs for every record: the figures are written by hand, without allocating.
  Screen& s = program_.screen;
  char field[32];
  count_.Show(s, {field, size_t(WriteGroupedPicture(field, count, 9) - field)});
  percent_.Show(s, {field, size_t(WritePercentPicture(field, percent) - field)});
  program_.ShowThrottled(percent);
}
