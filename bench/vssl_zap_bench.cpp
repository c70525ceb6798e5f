// Times the zap run alone over a collection laid out as users keep one (FOLDERS folders, ten
// unless told, of RECIPES / FOLDERS recipes each) against a flushed copy of each index
// (`dd bs=4M conv=fsync`: every byte read and written durably), in the same run, and prints both
// medians and their ratio.
//
//   vssl_zap_bench [FOLDER] [RECIPES] [RUNS] [FOLDERS]
//
// The table holds 2,500 names and the replace list 2,499 pairs that map every unknown category
// of the database, so no picker opens; every repair option is on. It differs from a run as a
// user makes one, in a real terminal after seconds on the screens (the figures that count): the
// zap run is called in this process, without a terminal, the program's start and its summary,
// and each side starts right after the other, without a pause; each run's indexes are put back
// afterwards, so every run reads the same old indexes.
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
#include "worker_pool.h"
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

// One database of the collection: the table and the replace list (in the current folder, which
// is the collection's), and an index of `recipes` recipes made from `seed`.
void MakeDatabase(const fs::path& root, const fs::path& folder, long recipes, unsigned seed) {
  fs::create_directories(folder);
  std::string table;
  for (int n = 1; n <= kTableNames; ++n) {
    std::string r(12, ' ');
    std::string name = TableName(n);
    r[0] = char(name.size());
    r.replace(1, name.size(), name);
    table += r;
  }
  WriteFile(folder / "CATFILE.MME", table);

  std::string list = "OLDCAT     ,NEWCAT     .\r\n";
  for (int n = 1; n <= kPairs; ++n) {
    std::string from = UnknownName(n), to = TableName(1 + (n * 7) % kTableNames);
    from.resize(11, ' ');
    to.resize(11, ' ');
    list += from + "," + to + ".\r\n";
  }
  WriteFile(root / "VSSL.REP", list);

  std::mt19937 random(seed);
  std::ofstream index(folder / "INDEX.MME", std::ios::binary | std::ios::trunc);
  std::string record(kIndexRecordSize, '\0');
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
  index.write(block.data(), std::streamsize(block.size()));
  if (!index) std::exit(2);
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The folders of the collection, as the settings name them.
std::string FolderName(int f) {
  return std::string(f < 9 ? "DB0" : "DB") + std::to_string(f + 1);
}

double TimeCopy(const fs::path& root, int folders) {
  auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < folders; ++f) {
    std::string command = "dd if='" + (root / FolderName(f) / "INDEX.MME").string() + "' of='" +
                          (root / "COPY").string() + "' bs=4M conv=fsync status=none";
    if (std::system(command.c_str()) != 0) std::exit(2);
  }
  double t = Seconds(start);
  fs::remove(root / "COPY");
  return t;
}

double TimeZap(const fs::path& root, int folders, long long& zapped) {
  ProgramProfile profile = VsslProfile();
  ScriptedTerminal terminal;
  HostFileSystem files(root.string());
  Program program(profile, terminal, files);
  program.state.version = "1.02";
  program.state.keyTable = SetupKeyTable();
  program.state.optionValues = {"N", "Y", "Y", "Y", "Y", "Y", "Y"};
  program.state.outputPath = ".\\";
  for (int f = 0; f < folders; ++f)
    program.state.pathGrid.At(1 + f / 10, 1 + f % 10) = FolderName(f) + "\\";
  VsslTotals totals;
  auto start = std::chrono::steady_clock::now();
  {
    WorkerPool pool(UsableCores());
    ZapRun(program, totals, pool);
  }
  double t = Seconds(start);
  zapped = totals.zappedCount;
  // The next run starts from the same indexes again.
  for (int f = 0; f < folders; ++f) {
    fs::path folder = root / FolderName(f);
    fs::remove(folder / "INDEX.MME");
    fs::rename(folder / "INDEX.BAK", folder / "INDEX.MME");
  }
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
  fs::path root = fs::absolute(argc > 1 ? argv[1] : "vssl_bench_data");
  long recipes = argc > 2 ? std::atol(argv[2]) : 1000000;
  int runs = argc > 3 ? std::atoi(argv[3]) : 5;
  int folders = argc > 4 ? std::atoi(argv[4]) : 10;
  if (recipes < 0 || runs < 1 || folders < 1 || folders > 90 || argc > 5) {
    std::fprintf(stderr, "usage: vssl_zap_bench [FOLDER] [RECIPES] [RUNS] [FOLDERS]\n");
    return 2;
  }
  auto per = [&](int f) { return recipes / folders + (f < recipes % folders ? 1 : 0); };
  for (int f = 0; f < folders; ++f) {
    fs::path folder = root / FolderName(f);
    std::error_code e;
    auto size = fs::file_size(folder / "INDEX.MME", e);
    if (e || size != (std::uintmax_t(per(f)) + 1) * kIndexRecordSize) {
      std::printf("making %ld recipes in %s ...\n", per(f), folder.c_str());
      MakeDatabase(root, folder, per(f), 42 + unsigned(f));
    }
  }
  std::printf("%ld recipes in %d folders; cores usable: %d\n", recipes, folders, UsableCores());
  long long zapped = 0;
  TimeCopy(root, folders);  // warm up both
  TimeZap(root, folders, zapped);
  std::vector<double> copies, zaps;
  for (int i = 0; i < runs; ++i) {
    copies.push_back(TimeCopy(root, folders));
    zaps.push_back(TimeZap(root, folders, zapped));
    std::printf("run %d: copy %.3f s, zap %.3f s\n", i + 1, copies.back(), zaps.back());
  }
  double copy = Median(copies), zap = Median(zaps);
  std::printf("recipes %ld, zapped %lld\n", recipes, zapped);
  std::printf("median flushed copies (dd bs=4M conv=fsync): %.3f s\n", copy);
  std::printf("median zap run:                              %.3f s\n", zap);
  std::printf("ratio zap / copy:                            %.2f\n", zap / copy);
  return 0;
}
