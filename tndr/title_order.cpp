/*
 * Holds the cleaned titles of records 2 to n side by side in one array and makes sort lines from
 * them on demand. Reset must come first, and a record must be Set before Line or Title reads it,
 * since the array starts uninitialised.
 */
#include "title_order.h"

#include "sort_work_line.h"

void TitleOrder::Reset(std::uint64_t n) {
  size_ = n >= 2 ? n - 1 : 0;
  if (size_ <= room_) return;
  room_ = size_;
  // Freed before the larger array is allocated, so the two are not held at once.
  titles_.reset();
  // Not cleared: every byte is written by Set, on the threads that gather.
  titles_ = std::make_unique_for_overwrite<char[]>(size_t(room_) * kWorkTitleWidth);
}

SortEntry TitleOrder::Set(std::uint64_t r, std::string_view cleanedTitle) {
  // Record 2 lies at offset 0 and record 5 at 180; r below 2 would fall outside the array.
  char* title = titles_.get() + size_t(r - 2) * kWorkTitleWidth;
  WriteSortWorkTitle(title, cleanedTitle);
  return SortWorkEntry(title, r);
}

size_t TitleOrder::MaxLine() const {
  return kSortWorkLineMaxSize;
}

std::string_view TitleOrder::Line(std::uint32_t place, char* room) const {
  return {room,
          WriteSortWorkLine(room, titles_.get() + size_t(place - 2) * kWorkTitleWidth, place)};
}

std::string_view TitleOrder::Title(std::uint64_t r) const {
  return {titles_.get() + size_t(r - 2) * kWorkTitleWidth, kWorkTitleWidth};
}
