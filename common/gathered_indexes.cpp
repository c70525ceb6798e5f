/*
 * Opens the indexes in visiting order and numbers their recipe records as one run of places, cut
 * into ranges of at most 2048 records that never cross a database. The lookups turn a place back
 * into its database and range; ReadFields needs the views that SeeInPlace sets up.
 */
#include "gathered_indexes.h"

#include <algorithm>
#include <cstring>

#include "program.h"
#include "system_info.h"

namespace {
constexpr std::uint64_t kRecordsPerRange = 2048;
}

GatheredIndexes::GatheredIndexes(Program& program) {
  VisitDatabases(program.files, program.state.pathGrid,
                 [&](const std::string& folder, int, int row) {
                   GatheredIndex db;
                   db.folder = folder;
                   db.row = row;
                   databases_.push_back(std::move(db));
                 });
  for (size_t d = 0; d < databases_.size(); ++d) {
    GatheredIndex& db = databases_[d];
    db.firstPlace = places_;
    try {
      db.index = program.files.Open(db.folder + "INDEX.MME", OpenMode::kRead);
      db.recordCount = db.index->Length() / kIndexRecordSize;
    } catch (const TrappedError& error) {
      db.openError = error;
      // The databases after this one are dropped: their first places are not set and would mislead
      // the search by place. This one stays, with no places or ranges.
      databases_.resize(d + 1);
      break;
    }
    // Record 1 is not counted: 5000 records give 4999 places and the ranges 2 to 2049, 2050 to
    // 4097 and 4098 to 5000.
    if (db.recordCount >= 2) places_ += db.recordCount - 1;
    db.firstRange = ranges_.size();
    for (std::uint64_t first = 2; first <= db.recordCount; first += kRecordsPerRange) {
      std::uint64_t last = first + kRecordsPerRange - 1;
      ranges_.push_back({d, first, last < db.recordCount ? last : db.recordCount});
    }
  }
  for (std::uint64_t place = 0; place < places_; place += kRecordsPerRange)
    databaseOfPlaces_.push_back(std::uint32_t(SearchDatabaseOf(place)));
}

bool GatheredIndexes::SeeInPlace(std::uint64_t beside) {
  std::uint64_t all = 0;
  for (const GatheredIndex& db : databases_) all += db.recordCount * kIndexRecordSize;
  // A quarter of the memory is left to everything else.
  bool seen = all + beside <= MemoryLimit() / 4 * 3;
  for (GatheredIndex& db : databases_) {
    std::uint64_t viewBytes = db.recordCount * kIndexRecordSize;
    if (!seen || !db.index || db.recordCount < 2) continue;
    // A budget below the index's full size leaves it without a view, and then every view is
    // dropped.
    if (MemoryBudget(size_t(viewBytes)) == viewBytes) db.view = db.index->View(viewBytes);
    seen = db.view != nullptr;
  }
  if (!seen)
    for (GatheredIndex& db : databases_) db.view.reset();
  return seen;
}

std::pair<size_t, size_t> GatheredIndexes::RangeOf(std::uint64_t place) const {
  const GatheredIndex& db = databases_[DatabaseOf(place)];
  std::uint64_t at = place - db.firstPlace;
  // Offset 2048 in a database is its record 2050, the first of its second range.
  return {db.firstRange + size_t(at / kRecordsPerRange), size_t(at % kRecordsPerRange)};
}

size_t GatheredIndexes::DatabaseOf(std::uint64_t place) const {
  // Starts from the database of the first place in this block of 2048, then steps forward, also
  // over databases without recipes.
  size_t d = databaseOfPlaces_[size_t(place / kRecordsPerRange)];
  while (d + 1 < databases_.size() && databases_[d + 1].firstPlace <= place) ++d;
  return d;
}

size_t GatheredIndexes::SearchDatabaseOf(std::uint64_t place) const {
  // The last database whose first place is not after it: one without recipes shares its first
  // place with the next one.
  size_t low = 0, high = databases_.size();
  while (high - low > 1) {
    size_t middle = (low + high) / 2;
    if (databases_[middle].firstPlace <= place)
      low = middle;
    else
      high = middle;
  }
  return low;
}

void GatheredIndexes::ReadFields(size_t database, std::uint64_t k, IndexRecord& record) const {
  // Records count from 1, so record k starts k - 1 records into the view.
  std::memcpy(record.bytes.data(), databases_[database].view->Data() + (k - 1) * kIndexRecordSize,
              IndexRecord::kFieldsEnd);
}

void GatheredIndexes::Close() {
  for (GatheredIndex& db : databases_)
    if (db.index) db.index->Close();
}
