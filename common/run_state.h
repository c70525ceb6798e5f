#pragma once

#include <array>
#include <string>
#include <vector>

#include "colours.h"
#include "error_code.h"
#include "keys.h"

enum class Window { kOutput = 1, kDatabase = 2 };

// 9 pages of 10 database folder paths; slot = (page - 1) x 10 + row.
class PathGrid {
 public:
  static constexpr int kPages = 9, kRows = 10, kSlots = 90;
  std::string& Slot(int slot) { return slots_[size_t(slot - 1)]; }
  const std::string& Slot(int slot) const { return slots_[size_t(slot - 1)]; }
  std::string& At(int page, int row) { return Slot((page - 1) * kRows + row); }
  const std::string& At(int page, int row) const { return Slot((page - 1) * kRows + row); }

 private:
  std::array<std::string, kSlots> slots_;
};

struct FieldPosition {
  int row;
  int column;
};

// Message texts by error code 1..76 (index 0 unused).
using ErrorMessageTable = std::array<std::string, ErrorCode::kHighestCode + 1>;

// What BlinkCursor swaps at the cursor position.
struct BlinkState {
  int row = 1, column = 1;
  double lastToggle = 0;
  std::string shown = "_", hidden = " ";
};

// Everything a run keeps, from start-up to its end.
struct RunState {
  std::string version;
  ColourScheme colours;
  ErrorMessageTable messages;
  KeyTable keyTable{};
  std::vector<FieldPosition> fieldPositions;
  PathGrid pathGrid;
  std::string outputPath;
  std::vector<std::string> optionValues;
  Window currentWindow = Window::kOutput;
  int currentPage = 1, currentRow = 1, currentField = 1;
  bool validationFailed = false;
  bool abortFlag = false;
  bool showMessages = true;
  float lastErrorCode = 0;
  int section = 1;
  // A work-file cycle has begun: the work files in the current folder are this run's.
  bool workFileCycle = false;
  BlinkState blink;
};
