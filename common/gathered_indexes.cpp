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
      databases_.resize(d + 1);
      break;
    }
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

void GatheredIndexes::SeeInPlace() {
  for (GatheredIndex& db : databases_) {
    std::uint64_t viewBytes = db.recordCount * kIndexRecordSize;
    if (db.index && db.recordCount >= 2 && MemoryBudget(size_t(viewBytes)) == viewBytes)
      db.view = db.index->View(viewBytes);
  }
}

std::pair<size_t, size_t> GatheredIndexes::RangeOf(std::uint64_t place) const {
  const GatheredIndex& db = databases_[DatabaseOf(place)];
  std::uint64_t at = place - db.firstPlace;
  return {db.firstRange + size_t(at / kRecordsPerRange), size_t(at % kRecordsPerRange)};
}

size_t GatheredIndexes::DatabaseOf(std::uint64_t place) const {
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
  const GatheredIndex& db = databases_[database];
  std::uint64_t offset = (k - 1) * kIndexRecordSize;
  if (db.view) {
    std::memcpy(record.bytes.data(), db.view->Data() + offset, IndexRecord::kFieldsEnd);
    return;
  }
  size_t got = db.index->ReadAt(offset, record.bytes.data(), IndexRecord::kFieldsEnd);
  std::memset(record.bytes.data() + got, 0, IndexRecord::kFieldsEnd - got);
}

void GatheredIndexes::Close() {
  for (GatheredIndex& db : databases_) {
    db.view.reset();
    if (db.index) db.index->Close();
  }
}
