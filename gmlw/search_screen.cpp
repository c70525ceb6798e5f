/*
 * Shows the progress of the duplicate search without slowing it down. Update stores the latest
 * figures each time, but draws them only when enough updates and enough time have passed. Finish
 * must be called at the end, so that figures held back by this are still shown. The title is
 * fetched and the numbers are formatted only when a drawing is made.
 */
#include "search_screen.h"

#include <cstring>

#include "formats.h"
#include "frames.h"
#include "program.h"
#include "sorted_lines.h"

// The caller's buffer must have room for kWorkTitleWidth bytes; all of them are written and no
// terminating zero is added. A line that ends 15 characters into the title column gives those 15
// and 45 blanks.
void CopyWorkLineTitle(std::string_view line, char* title) {
  std::string_view text = line.size() > kWorkTitleStart
                              ? line.substr(kWorkTitleStart, kWorkTitleWidth)
                              : std::string_view();
  // A line without a title column gives an empty view, whose data may be null.
  if (!text.empty()) std::memcpy(title, text.data(), text.size());
  std::memset(title + text.size(), ' ', kWorkTitleWidth - text.size());
}

// The program and the cursor are kept by reference and must outlive the screen.
SearchScreen::SearchScreen(Program& program, long long workFileTitleCount, LineCursor& lines)
    : program_(program), total_(workFileTitleCount), lines_(lines) {}

void SearchScreen::DrawLabels() {
  program_.terminal.ReportStep("Searching for potential duplicates");
  Screen& s = program_.screen;
  s.Locate(16, 14);
  s.Print("               Titles read: ");
  s.Locate(17, 14);
  s.Print("                          : ");
  s.Locate(19, 14);
  s.Print("Potential duplicates found: ");
  s.Locate(20, 14);
  s.Print("                          : ");
  DrawBox(program_, 9, 1, 13, 80, BoxStyle::kDouble);
  DrawBox(program_, 15, 1, 21, 80, BoxStyle::kDouble);
}

void SearchScreen::Update(std::uint64_t head, bool hasLast, long long titlesRead,
                          long long duplicatesFound, unsigned updates) {
  // Stored before the early returns below, so that Finish has the last figures even if this update
  // is not drawn.
  head_ = head;
  hasLast_ = hasLast;
  titlesRead_ = titlesRead;
  duplicatesFound_ = duplicatesFound;
  pending_ = true;
  // Reading the clock costs more than a line; look at it only now and then.
  unsigned before = updates_;
  updates_ += updates;
  // The clock is read when the count passes a multiple of 256 or starts on one, as the first
  // update does. Going from 250 to 260 passes 256 and reads it; going from 260 to 261 does not.
  if ((before >> 8) == (updates_ >> 8) && (before & 255) != 0) return;
  double now = program_.terminal.Clock();
  // At most about 30 drawings a second. A negative lastDrawn_ means nothing has been drawn yet,
  // and a clock that has gone back draws at once instead of waiting to catch up.
  if (lastDrawn_ >= 0 && now >= lastDrawn_ && now - lastDrawn_ < 1.0 / 30) return;
  lastDrawn_ = now;
  DrawAndShow();
}

void SearchScreen::Finish() {
  if (pending_) DrawAndShow();
}

void SearchScreen::DrawAndShow() {
  Screen& s = program_.screen;
  char title[kWorkTitleWidth];
  CopyWorkLineTitle(lines_.LineAt(head_), title);
  s.Locate(10, 14);
  // The length is given explicitly because the buffer has no terminating zero.
  s.PrintLine({title, kWorkTitleWidth});
  s.Locate(12, 14);
  // Until a second line has been read there is no last title, so this row is printed empty.
  s.PrintLine(hasLast_ ? std::string_view(title, kWorkTitleWidth) : std::string_view());
  titlesFigure_.Show(s, FormatPicture("#,###,###", double(titlesRead_)));
  titlesShare_.Show(s, FormatPicture("   ###.##%", Share(titlesRead_)));
  duplicatesFigure_.Show(s, FormatPicture("#,###,###", double(duplicatesFound_)));
  duplicatesShare_.Show(s, FormatPicture("   ###.##%", Share(duplicatesFound_)));
  program_.Show();
  program_.terminal.ReportProgress(Share(titlesRead_));
  pending_ = false;
}

// In single precision, as the counters are kept; no line gathered shows 0.
double SearchScreen::Share(long long count) const {
  // Also keeps the division below from a zero total. With 50 of 200 lines the share is 25.
  if (total_ <= 0) return 0;
  return float(count) * 100.0f / float(total_);
}
