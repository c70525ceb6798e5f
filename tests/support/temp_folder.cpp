/*
 * Gives tests real files on disk and reads back what the code under test left there. The
 * constructor makes the folder, the other methods resolve names against it through PathOf, and the
 * destructor clears it away. Write and Read pass bytes unchanged, so line ends are left to
 * CrLfText and SplitCrLf.
 */
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  // The counter tells apart folders that one process makes at the same clock reading; being
  // atomic, it gives each thread a different number.
  static std::atomic<int> counter{0};
  auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  fs::path base = fs::temp_directory_path() /
                  ("ru-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
  fs::create_directories(base);
  path_ = base.string();
}

TempFolder::~TempFolder() {
  // Errors are dropped because an exception leaving a destructor would end the test program.
  std::error_code ignored;
  // Read-only folders made by a test must not keep their contents from being removed.
  for (auto it = fs::recursive_directory_iterator(path_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  // The walk visits only what lies inside the folder, so the folder itself needs a call of its
  // own.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
  fs::path p = PathOf(name);
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string TempFolder::Read(const std::string& name) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TempFolder::Exists(const std::string& name) const {
  return fs::exists(PathOf(name));
}

void TempFolder::MakeFolder(const std::string& name) const {
  fs::create_directories(PathOf(name));
}

std::vector<std::string> TempFolder::List(const std::string& name) const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(name.empty() ? path_ : PathOf(name)))
    names.push_back(entry.path().filename().string());
  // Directory order is unspecified; sorting lets a test compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

void TempFolder::Link(const std::string& name, const std::string& target) const {
  // create_symlink fails on a name already taken, while removing a missing name is no error.
  fs::remove(PathOf(name));
  fs::create_symlink(target, PathOf(name));
}

void TempFolder::HardLink(const std::string& name, const std::string& existing) const {
  fs::create_hard_link(PathOf(existing), PathOf(name));
}

void TempFolder::MakePipe(const std::string& name) const {
  fs::remove(PathOf(name));
#ifdef _WIN32
  FAIL() << "Windows folders hold no named pipes: " << name;
#else
  // A failed assertion leaves only this function, so the calling test goes on.
  ASSERT_EQ(::mkfifo(PathOf(name).c_str(), 0600), 0) << name;
#endif
}

unsigned TempFolder::Mode(const std::string& name) const {
  return unsigned(fs::status(PathOf(name)).permissions()) & 07777;
}

void TempFolder::SetMode(const std::string& name, unsigned mode) const {
  fs::permissions(PathOf(name), fs::perms(mode), fs::perm_options::replace);
}

std::string CrLfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// "a\r\nb" gives a and b, "a\r\n" gives just a, and an empty text gives no lines. A CR or LF on
// its own does not split.
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      if (start < text.size()) lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
}
