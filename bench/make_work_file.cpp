// Writes a large work file in the duplicate finder's layout, for the sort benchmarks:
//   make_work_file LINES OUTPUT [TITLES.TSV]
// Titles come from a tab-separated file of real titles when one is given and readable
// (source, title, categories), mixed so that most lines differ and a few percent repeat an
// earlier title exactly; without one they are made up from a small word list.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "ascii_case.h"
#include "work_file_line.h"

namespace {

// Produces the lines of a work file one by one: a title, its key, a record number and a folder.
// The titles read or made up at the start are only raw material; main splices the front of one to
// the back of another, or repeats a title it has already written. One generator with a fixed seed
// serves both the made-up titles and the mixing, so the order of draws shapes the output. Finished
// titles are kept in memory until the end, so memory use grows with the number of lines.
std::vector<std::string> ReadTitles(const char* path) {
  std::vector<std::string> titles;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    size_t first = line.find('\t');
    if (first == std::string::npos) continue;
    size_t second = line.find('\t', first + 1);
    // Without a second tab the title runs to the end of the line.
    std::string title = line.substr(
        first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (!title.empty()) titles.push_back(title.substr(0, 60));
  }
  return titles;
}

// Gives 40,000 titles of two to six words; a word may occur twice in a title, and titles may
// repeat.
std::vector<std::string> MadeUpTitles(std::mt19937_64& random) {
  const std::vector<std::string> words = {
      "Chicken", "Beef",    "Apple",  "Chocolate", "Cake",    "Soup",    "Salad", "Bread",
      "Pie",     "Cookies", "and",    "with",      "Spicy",   "Grilled", "Baked", "Fresh",
      "Lemon",   "Garlic",  "Tomato", "Sauce",     "Muffins", "Pasta",   "Rice",  "Stew",
      "Cheese",  "Potato",  "Carrot", "Orange",    "Honey",   "Mustard", "Pork",  "Fish"};
  std::vector<std::string> titles;
  for (int i = 0; i < 40000; ++i) {
    std::string title;
    int count = 2 + int(random() % 5);
    for (int w = 0; w < count; ++w) {
      if (w) title += ' ';
      title += words[random() % words.size()];
    }
    titles.push_back(title.substr(0, 60));
  }
  return titles;
}

// Splits at blanks and drops empty pieces, so "Pie  and " gives "Pie" and "and". A title of blanks
// gives no words, which the caller must allow for.
std::vector<std::string> Words(const std::string& title) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < title.size()) {
    size_t end = title.find(' ', at);
    if (end == std::string::npos) end = title.size();
    if (end > at) words.push_back(title.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// The upper-cased title with " AND " folded to " & ", as the finder's key is by default.
std::string Key(const std::string& title) {
  std::string key = UpperAscii(title);
  // Searching again from the start catches neighbours that share a blank: "A AND AND B" becomes "A
  // & AND B", then "A & & B". Each replacement shortens the key by two, so the loop ends.
  for (size_t at; (at = key.find(" AND ")) != std::string::npos;) key.replace(at, 5, " & ");
  return key;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_work_file LINES OUTPUT [TITLES.TSV]\n";
    return 2;
  }
  long long lines = std::atoll(argv[1]);
  std::mt19937_64 random(20261222);
  std::vector<std::string> titles;
  if (argc > 3) titles = ReadTitles(argv[3]);
  bool real = !titles.empty();
  if (!real) titles = MadeUpTitles(random);

  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out) {
    std::perror(argv[2]);
    return 1;
  }
  constexpr long long kDatabaseSize = 50000;
  std::vector<std::string> written;
  written.reserve(size_t(lines));
  std::string line;
  for (long long i = 0; i < lines; ++i) {
    std::string title;
    // About three lines in a hundred copy an earlier title. Copies are themselves recorded in
    // written, so one title can come up many times.
    if (!written.empty() && random() % 100 < 3) {
      title = written[random() % written.size()];
    } else {
      const std::string& a = titles[random() % titles.size()];
      const std::string& b = titles[random() % titles.size()];
      std::vector<std::string> head = Words(a), tail = Words(b);
      // At least one word is taken from each title that has any: keep is 1 to head.size(), from is
      // 0 to tail.size() - 1. "Beef Stew" with keep 1 and "Apple Pie with Honey" with from 2 give
      // "Beef with Honey". The tests for empty avoid a remainder by zero.
      size_t keep = head.empty() ? 0 : 1 + random() % head.size();
      size_t from = tail.empty() ? 0 : random() % tail.size();
      for (size_t w = 0; w < keep; ++w) title += (title.empty() ? "" : " ") + head[w];
      for (size_t w = from; w < tail.size(); ++w) title += (title.empty() ? "" : " ") + tail[w];
      title = title.substr(0, 60);
    }
    written.push_back(title);
    // A new folder starts after 50,000 lines and the record number goes back to 1: line i = 50,000
    // is record 1 of COLLECT01. Folder names come round again after 100 folders.
    long long database = i / kDatabaseSize;
    char folder[32];
    std::snprintf(folder, sizeof folder, "C:\\MM\\COLLECT%02lld\\", database % 100);
    line.clear();
    AppendListWorkLine(line, Key(title), title, 1 + i % kDatabaseSize, folder);
    line += "\r\n";
    std::fwrite(line.data(), 1, line.size(), out);
  }
  // fclose writes out what is still buffered, so a full disk may first show here.
  if (std::fclose(out) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  std::cerr << "make_work_file: " << lines << " lines, " << (real ? "real" : "made-up")
            << " titles\n";
  return 0;
}
