// Times the zap run over one large database against a flushed copy of the same index
// (dd ... conv=fsync: every byte read and written durably), in the same run, and prints both
// medians and their ratio.
//
//   vssl_zap_bench [FOLDER] [RECIPES] [RUNS]
//
// The table holds 2,500 names and the replace list 2,499 pairs that map every unknown category
// of the database, so no picker opens; every repair option is on.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "host_file_system.h"
#include "keys.h"
#include "program.h"
#include "recipe_files.h"
#include "scripted_terminal.h"
#include "system_info.h"
#include "vssl_profile.h"
#include "zap_run.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTableNames = 2500;
constexpr int kPairs = 2499;

std::string TableName(int n) {
  return "Cat " + std::to_string(n);
}
std::string UnknownName(int n) {
  return "Old cat " + std::to_string(n);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(2);
  }
}

// Everything here follows from counters and a random engine with a fixed seed, so the same recipe
// count gives the same bytes and timings from separate runs can be compared.
void MakeDatabase(const fs::path& folder, long recipes) {
  fs::create_directories(folder);
  std::string table;
  for (int n = 1; n <= kTableNames; ++n) {
    // A table record is 12 bytes: a length byte, then the name padded with spaces to 11. Cat 37
    // gives the length 6 and five spaces after the name.
    std::string r(12, ' ');
    std::string name = TableName(n);
    r[0] = char(name.size());
    r.replace(1, name.size(), name);
    table += r;
  }
  WriteFile(folder / "CATFILE.MME", table);

  std::string list = "OLDCAT     ,NEWCAT     .\r\n";
  for (int n = 1; n <= kPairs; ++n) {
    // As 7 shares no factor with 2,500, no two pairs have the same target: n = 1 gives Cat 8 and n
    // = 2499 gives Cat 2494.
    std::string from = UnknownName(n), to = TableName(1 + (n * 7) % kTableNames);
    from.resize(11, ' ');
    to.resize(11, ' ');
    list += from + "," + to + ".\r\n";
  }
  WriteFile(folder / "VSSL.REP", list);

  std::mt19937 random(42);
  std::ofstream index(folder / "INDEX.MME", std::ios::binary | std::ios::trunc);
  std::string record(kIndexRecordSize, '\0');
  // A zeroed record comes before the recipes, which is why main expects one record more than the
  // recipe count.
  index.write(record.data(), std::streamsize(record.size()));
  std::vector<char> block;
  block.reserve(kIndexRecordSize * 4096);
  for (long k = 0; k < recipes; ++k) {
    IndexRecord r;
    for (size_t i = IndexRecord::kFieldsEnd; i < kIndexRecordSize; ++i)
      r.bytes[i] = (unsigned char)(k + i);
    r.SetTitle("Recipe number " + std::to_string(k + 1) + " with a fairly long title");
    int used = int(random() % 5) + 1;
    for (int slot = 0; slot < kCategorySlots; ++slot) {
      std::string name;
      if (slot < used) {
        // Picks 0 to 14 give a name of the replace list's kind, 15 to 17 leave the slot empty and
        // 18 to 99 give a table name, so a gap can stand before a filled slot.
        unsigned pick = random() % 100;
        if (pick < 15)
          name = UnknownName(1 + int(random() % kPairs));
        else if (pick >= 18)
          name = TableName(1 + int(random() % kTableNames));
        // else a gap
      }
      r.SetCategory(slot, name);
    }
    block.insert(block.end(), r.bytes.begin(), r.bytes.end());
    if (block.size() >= kIndexRecordSize * 4096) {
      index.write(block.data(), std::streamsize(block.size()));
      block.clear();
    }
  }
  // Writes the records short of a full block: 1,000,000 recipes make 244 blocks of 4,096 and leave
  // 576 for here.
  index.write(block.data(), std::streamsize(block.size()));
  if (!index) std::exit(2);
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The time includes starting the shell and dd, and conv=fsync makes dd wait for the disk before it
// exits. Removing the copy is not timed.
double TimeCopy(const fs::path& folder) {
  std::string command = "dd if='" + (folder / "INDEX.MME").string() + "' of='" +
                        (folder / "COPY").string() + "' bs=1M conv=fsync status=none";
  auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) std::exit(2);
  double t = Seconds(start);
  fs::remove(folder / "COPY");
  return t;
}

// Only ZapRun is timed; the program and its state are set up before the clock starts. The run must
// leave the old index as INDEX.BAK, since the rename puts it back over the new one and throws if
// it is missing.
double TimeZap(const fs::path& folder, long long& zapped) {
  ProgramProfile profile = VosselProfile();
  ScriptedTerminal terminal;
  HostFileSystem files(folder.string());
  Program program(profile, terminal, files);
  program.state.version = "1.02";
  program.state.keyTable = SetupKeyTable();
  program.state.optionValues = {"N", "Y", "Y", "Y", "Y", "Y", "Y"};
  program.state.outputPath = ".\\";
  program.state.pathGrid.At(1, 1) = ".\\";
  ZapperTotals totals;
  auto start = std::chrono::steady_clock::now();
  ZapRun(program, totals);
  double t = Seconds(start);
  zapped = totals.zappedCount;
  // The next run starts from the same index again.
  fs::rename(folder / "INDEX.BAK", folder / "INDEX.MME");
  return t;
}

// Needs at least one value. With an even count it gives the upper of the middle two, so four runs
// give the third smallest.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  fs::path folder = argc > 1 ? argv[1] : "vssl_bench_data";
  long recipes = argc > 2 ? std::atol(argv[2]) : 1000000;
  int runs = argc > 3 ? std::atoi(argv[3]) : 5;
  auto indexSize = [&] {
    std::error_code e;
    auto n = fs::file_size(folder / "INDEX.MME", e);
    return e ? 0 : n;
  };
  // An index of the expected size is used again, and a missing one counts as 0 bytes. Only the
  // size is compared, so after a change to MakeDatabase the old index must be deleted to get a new
  // one.
  if (indexSize() != (std::uintmax_t(recipes) + 1) * kIndexRecordSize) {
    std::printf("making %ld recipes in %s ...\n", recipes, folder.c_str());
    MakeDatabase(folder, recipes);
  }
  std::printf("cores usable: %d\n", UsableCores());
  long long zapped = 0;
  TimeCopy(folder);  // warm up both
  TimeZap(folder, zapped);
  std::vector<double> copies, zaps;
  // Copy and zap take turns, so a slow spell of the machine tends to touch both medians.
  for (int i = 0; i < runs; ++i) {
    copies.push_back(TimeCopy(folder));
    zaps.push_back(TimeZap(folder, zapped));
    std::printf("run %d: copy %.3f s, zap %.3f s\n", i + 1, copies.back(), zaps.back());
  }
  double copy = Median(copies), zap = Median(zaps);
  std::printf("recipes %ld, zapped %lld\n", recipes, zapped);
  std::printf("median flushed copy (dd conv=fsync): %.3f s\n", copy);
  std::printf("median zap run:                      %.3f s\n", zap);
  std::printf("ratio zap / copy:                    %.2f\n", zap / copy);
  return 0;
}
