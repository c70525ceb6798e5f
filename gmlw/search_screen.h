#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "screen_figure.h"
#include "work_file_line.h"

struct Program;
class LineCursor;

// Columns 61 to 120 of a work-file line (the title), blank-padded to 60 bytes.
void CopyWorkLineTitle(std::string_view line, char* title);

// The duplicate search's progress screen below "Finding duplicates:": the head line's title,
// the title of the line read last, and the two counters with their shares. The figures are
// kept as they stood at the latest update and formatted only when the terminal is about to
// see them, since formatting them (and making the head's line) costs more than searching a
// line.
class SearchScreen {
 public:
  // The titles are those of the lines the cursor finds.
  SearchScreen(Program& program, long long workFileTitleCount, LineCursor& lines);

  // The four labels and the two boxes.
  void DrawLabels();
  // The figures before the next line is read: the head line, which is also the line read last
  // once a line has been read after the first; `updates` stands for so many updates of which
  // these are the last figures.
  void Update(std::uint64_t head, bool hasLast, long long titlesRead, long long duplicatesFound,
              unsigned updates = 1);
  // The figures of the latest update, shown.
  void Finish();

 private:
  void DrawAndShow();
  double Share(long long count) const;

  Program& program_;
  long long total_;
  LineCursor& lines_;
  std::uint64_t head_ = 0;
  bool hasLast_ = false;
  long long titlesRead_ = 0, duplicatesFound_ = 0;
  bool pending_ = false;
  unsigned updates_ = 0;
  double lastDrawn_ = -1;
  ScreenFigure titlesFigure_{16, 42}, titlesShare_{17, 42};
  ScreenFigure duplicatesFigure_{19, 42}, duplicatesShare_{20, 42};
};
