#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_system.h"
#include "recipe_files.h"

struct Program;

// One database the gathering visits, with its index open while it is gathered.
struct GatheredIndex {
  std::string folder;  // as held in the PathGrid
  int row = 0;         // its row on its page
  std::unique_ptr<FileHandle> index;
  // The index seen in place, where the lines are made from the records (SeeInPlace).
  std::unique_ptr<FileView> view;
  std::uint64_t recordCount = 0;  // whole records when it was opened
  // The index could not be opened: the run ends at its turn, with this error and its file.
  std::optional<TrappedError> openError;
  // The place of its record 2: records are numbered across all indexes, in visiting order.
  std::uint64_t firstPlace = 0;
  size_t firstRange = 0;  // the first of its ranges of records
};

// Records first to last (positions in INDEX.MME) of one database: the gathering's unit of work.
struct RecordRange {
  size_t database;
  std::uint64_t first, last;
};

// The databases of the PathGrid in visiting order, their indexes opened up front so that all of
// them can be read at once; an index that cannot be opened ends the list, and the run ends
// there when its turn comes, after the ones before it are done.
class GatheredIndexes {
 public:
  explicit GatheredIndexes(Program& program);

  // Sees every index in place from now on, for reads at any place without a system call, where
  // the file system gives views and the memory has room for all of them: the address space for
  // each, and the pages of all of them beside `beside` bytes in the memory the process may take
  // with its page cache (reads at random places of an index whose pages do not stay read it from
  // the disk again and again). Returns whether they are seen; if not, none is.
  bool SeeInPlace(std::uint64_t beside);

  std::vector<GatheredIndex>& Databases() { return databases_; }
  const std::vector<GatheredIndex>& Databases() const { return databases_; }
  const std::vector<RecordRange>& Ranges() const { return ranges_; }
  // Recipe records (2 to N) of all databases together.
  std::uint64_t Places() const { return places_; }

  // The database that holds a place, and the record's position in its index.
  size_t DatabaseOf(std::uint64_t place) const;
  std::uint64_t RecordOf(size_t database, std::uint64_t place) const {
    return place - databases_[database].firstPlace + 2;
  }
  // The range that holds a place, and the record's position in it (from 0).
  std::pair<size_t, size_t> RangeOf(std::uint64_t place) const;
  // The fields of a record (title, categories, deletion mark) of an index seen in place, copied
  // into record.
  void ReadFields(size_t database, std::uint64_t k, IndexRecord& record) const;
  // Asks for the fields of a record to be brought into the cache, where the index is seen in
  // place, for a read soon after.
  void Prefetch(size_t database, std::uint64_t k) const {
    const GatheredIndex& db = databases_[database];
    if (!db.view) return;
    const unsigned char* fields = db.view->Data() + (k - 1) * kIndexRecordSize;
    __builtin_prefetch(fields);
    __builtin_prefetch(fields + 64);
  }
  // Visits records first to last of a database, as ForEachRecord does.
  template <class Visit>
  void ForEachRecord(size_t database, std::uint64_t first, std::uint64_t last, Visit&& visit) const;

  // Closes the index files; their views stay.
  void Close();

 private:
  size_t SearchDatabaseOf(std::uint64_t place) const;

  std::vector<GatheredIndex> databases_;
  std::vector<RecordRange> ranges_;
  std::uint64_t places_ = 0;
  // For every kRecordsPerRange places from the first, the database of the first of them: the
  // lines made again look their database up for every line.
  std::vector<std::uint32_t> databaseOfPlaces_;
};

#include "record_pieces.h"

template <class Visit>
void GatheredIndexes::ForEachRecord(size_t database, std::uint64_t first, std::uint64_t last,
                                    Visit&& visit) const {
  const GatheredIndex& db = databases_[database];
  if (!db.view) {
    ::ForEachRecord(*db.index, first, last, IndexRecord::kFieldsEnd, visit);
    return;
  }
  IndexRecord record;
  for (std::uint64_t k = first; k <= last; ++k) {
    ReadFields(database, k, record);
    visit(k, record);
  }
}
