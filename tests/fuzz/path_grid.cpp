// A PathGrid of any texts (one per line of the input, in slot order) through the visiting rule
// of the processing passes, and every visited folder through the path mapping.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dos_path.h"
#include "fuzz_check.h"
#include "fuzz_target.h"
#include "memory_file_system.h"
#include "recipe_files.h"
#include "run_state.h"

namespace {

// The rule, said once more in its own words: every text but the empty one is a database folder.
bool Processed(const std::string& entry) {
  return !entry.empty();
}

bool HasParentComponent(const DosPath& path) {
  for (const std::string& part : path.components)
    if (part == "..") return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  PathGrid grid;
  size_t start = 0;
  for (int slot = 1; slot <= PathGrid::kSlots && start <= input.size(); ++slot) {
    size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    grid.Slot(slot) = input.substr(start, end - start);
    start = end + 1;
  }
  const PathGrid before = grid;

  struct Visit {
    std::string folder;
    int page, row;
  };
  std::vector<Visit> visits;
  MemoryFileSystem files("/HOME/ME/WORK");
  VisitDatabases(files, grid, [&](const std::string& folder, int page, int row) {
    visits.push_back({folder, page, row});
  });

  std::set<FileIdentity> seen;
  size_t next = 0;
  for (int page = 1; page <= PathGrid::kPages; ++page) {
    for (int row = 1; row <= PathGrid::kRows; ++row) {
      const std::string& was = before.At(page, row);
      bool indexInCurrent = was.size() == 11 && was[0] == '.' && IsPathSeparator(was[1]) &&
                            was.compare(2, 9, "INDEX.MME") == 0;
      std::string entry = indexInCurrent ? was.substr(0, 2) : was;
      FUZZ_CHECK(grid.At(page, row) == entry);  // changed in memory only for ".\INDEX.MME"
      FUZZ_CHECK(IsProcessedEntry(entry) == Processed(entry));
      if (!Processed(entry)) continue;
      // A folder named before under another text is not visited again.
      std::optional<FileIdentity> identity;
      try {
        identity = files.FolderIdentity(entry);
      } catch (const TrappedError&) {
      }
      if (identity && !seen.insert(*identity).second) continue;
      // Visited once, in page and row order, with the entry as the folder path.
      FUZZ_CHECK(next < visits.size());
      const Visit& v = visits[next++];
      FUZZ_CHECK(v.page == page && v.row == row && v.folder == entry);

      // The folder joined with the index name maps inside the current folder unless the text
      // asks for the root or for a parent folder.
      std::string path = v.folder + "INDEX.MME";
      DosPath dos;
      try {
        dos = ParseDosPath(path);
      } catch (const TrappedError& error) {
        FUZZ_CHECK(error.code == 68 || error.code == 64);
        continue;
      }
      std::string host = files.HostPath(path, false);
      FUZZ_CHECK(host.find('\0') == std::string::npos);
      if (!dos.absolute && !HasParentComponent(dos))
        FUZZ_CHECK(host.compare(0, 14, "/HOME/ME/WORK/") == 0);
    }
  }
  FUZZ_CHECK(next == visits.size());
  return 0;
}
