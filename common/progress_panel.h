#pragma once

#include <string>

#include "screen_figure.h"

struct Program;

// Where a processing step draws its progress panel.
struct ProgressLayout {
  int headerRow = 6;         // the activity line; the folder line follows on the next row
  std::string activity;      // ends in the picture "Database File ##:"
  int labelRow = 11;         // the counter label at column 15
  std::string counterLabel;  // e.g. "Recipes processed         :              "
  int colonColumn = 41;      // the single-database form of the next row: ":" alone here
  int countColumn = 45;      // the count ("#,###,###") on the label row
  int percentColumn = 48;    // the percentage ("###.##%") on the next row
  int boxTop = 9, boxLeft = 13, boxBottom = 14, boxRight = 56;
  bool alwaysSingle = false;  // the next row always in its single-database form
};

// The progress panel of the processing steps. Writing it costs memory writes only; the
// terminal sees it at a bounded rate.
class ProgressPanel {
 public:
  ProgressPanel(Program& program, ProgressLayout layout);
  // The activity line with the entry's row on its page (1 to 10), then five blanks, the folder
  // and "INDEX.MME...               " on the next row.
  void ShowDatabase(const std::string& folder, int row);
  // The counter label, the next row (":" alone when page 1, row 2 sorts below "A", else
  // "(% for this database only):              "), and the double-line box.
  void ShowLabels();
  // The running count and the percentage, after each record.
  void Update(long long count, double percent);

 private:
  Program& program_;
  ProgressLayout layout_;
  ScreenFigure count_, percent_;
};
