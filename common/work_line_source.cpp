/*
 * Makes a recipe's work-file line on demand from its place, and the sort entry that stands for it.
 * The place leads to database and record, which give folder and number; the title comes from the
 * held titles or, without them, from the index record. Indexes and held titles are only referred
 * to, so they must outlive the source.
 */
#include "work_line_source.h"

#include <algorithm>
#include <cstring>

#include "recipe_files.h"
#include "line_ends.h"

WorkLineSource::WorkLineSource(const GatheredIndexes& indexes, TitleKey key,
                               const HeldTitles* titles)
    : indexes_(indexes), key_(std::move(key)), titles_(titles) {
  // The longest folder sets the size, so one room of MaxLine() bytes fits any line.
  size_t folder = 0;
  for (const GatheredIndex& db : indexes_.Databases()) folder = std::max(folder, db.folder.size());
  maxLine_ = WorkLineMaxSize(folder);
}

std::string_view WorkLineSource::Line(std::uint32_t place, char* room) const {
  size_t database = indexes_.DatabaseOf(place);
  std::uint64_t k = indexes_.RecordOf(database, place);
  const std::string& folder = indexes_.Databases()[database].folder;
  char* end;
  if (titles_) {
    end = WriteWorkLine(room, titles_->Title(place), key_, RecipeNumber(k), folder);
  } else {
    IndexRecord record;
    indexes_.ReadFields(database, k, record);
    end = WriteWorkLine(room, record.RecipeTitle(), key_, RecipeNumber(k), folder);
  }
  return {room, size_t(end - room) - 2};
}

void WorkLineSource::Prefetch(std::uint32_t place) const {
  if (titles_) {
    titles_->Prefetch(place);
    return;
  }
  size_t database = indexes_.DatabaseOf(place);
  indexes_.Prefetch(database, indexes_.RecordOf(database, place));
}

SortEntry WorkLineSource::EntryOf(std::string_view title, std::uint32_t place) const {
  char key[kTitleKeyRoom];
  size_t length = key_(title, key);
  if (length < kSortStartBytes) std::memset(key + length, ' ', kSortStartBytes - length);
  // WriteWorkLine blanks these in the line too; an entry that kept them would sort differently
  // from its line.
  BlankLineEnds(key, kSortStartBytes);
  // Every work-file line is longer than its key's start.
  return SortEntryOf(key, kSortStartBytes, place);
}
