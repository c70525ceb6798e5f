// Writes large recipe databases for the benchmarks: FOLDER/DB01 ... with an INDEX.MME and a
// CATFILE.MME each, and GMLW.PRM, TNDR.PRM and VSSL.PRM in FOLDER with the default options and
// the folders entered. Titles and categories come from a file of real titles when one is found
// (source<TAB>title<TAB>cat|cat|...), varied so that most titles are unique and some repeat as
// in a real collection; otherwise they are composed from built-in words.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An index record is laid out by the offsets in main: title field in bytes 0 to 60, five 12-byte
// category fields from 61 to 120, the deletion mark in 121 and 122, an 8-byte offset in 123 to
// 130, filler up to 633. ReadCollection divides the file size by the same 634, so the two must
// change together.
constexpr size_t kRecordSize = 634;

struct Recipe {
  std::string title;
  std::vector<std::string> categories;
};

// Empty parts are kept, so n separators give n + 1 parts and an empty text gives one empty part;
// LoadRealTitles relies on this to find a field by its position. For the last part `end` is npos,
// and substr cuts the oversized count at the end of the text.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// A file that can't be opened gives an empty list, as does one with no usable line, and main then
// falls back to ComposedTitles. The source field is ignored. Titles are cut to 60 bytes, and
// categories to five of 11 bytes each, the sizes the index record has room for.
std::vector<Recipe> LoadRealTitles(const std::string& path) {
  std::vector<Recipe> recipes;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields = Split(line, '\t');
    if (fields.size() < 2 || fields[1].empty()) continue;
    Recipe r{fields[1].substr(0, 60), {}};
    if (fields.size() > 2 && !fields[2].empty())
      for (const std::string& c : Split(fields[2], '|'))
        if (!c.empty() && r.categories.size() < 5) r.categories.push_back(c.substr(0, 11));
    recipes.push_back(std::move(r));
  }
  return recipes;
}

// Without real titles: adjective, ingredient and dish, with a category for the dish.
std::vector<Recipe> ComposedTitles() {
  // 20 adjectives, 40 ingredients and 30 dishes give 24,000 distinct base titles.
  const char* adjectives[] = {"Easy",   "Spicy",  "Creamy", "Baked",   "Grilled",
                              "Fresh",  "Hearty", "Sweet",  "Country", "Lemon",
                              "Garlic", "Honey",  "Smoked", "Quick",   "Classic",
                              "Rustic", "Golden", "Crispy", "Tangy",   "Savory"};
  const char* ingredients[] = {
      "Chicken",   "Beef",    "Pork",      "Salmon", "Shrimp", "Potato",  "Carrot",   "Apple",
      "Pumpkin",   "Spinach", "Mushroom",  "Tomato", "Corn",   "Bean",    "Lentil",   "Rice",
      "Noodle",    "Cheese",  "Chocolate", "Banana", "Peach",  "Cherry",  "Zucchini", "Onion",
      "Broccoli",  "Turkey",  "Lamb",      "Crab",   "Walnut", "Pecan",   "Oatmeal",  "Coconut",
      "Cranberry", "Ham",     "Sausage",   "Tuna",   "Egg",    "Cabbage", "Pepper",   "Almond"};
  struct Dish {
    const char* name;
    const char* category;
  } dishes[] = {{"Soup", "Soups"},
                {"Stew", "Stews"},
                {"Casserole", "Casseroles"},
                {"Salad", "Salads"},
                {"Pie", "Pies"},
                {"Cake", "Cakes"},
                {"Bread", "Breads"},
                {"Muffins", "Breads"},
                {"Cookies", "Cookies"},
                {"Bars", "Cookies"},
                {"Pudding", "Desserts"},
                {"Tart", "Desserts"},
                {"Curry", "Main dish"},
                {"Chili", "Main dish"},
                {"Roast", "Main dish"},
                {"Skillet", "Main dish"},
                {"Sauce", "Sauces"},
                {"Dip", "Appetizers"},
                {"Spread", "Appetizers"},
                {"Fritters", "Appetizers"},
                {"Pasta", "Pasta"},
                {"Lasagna", "Pasta"},
                {"Quiche", "Eggs"},
                {"Omelet", "Eggs"},
                {"Sandwich", "Sandwiches"},
                {"Burgers", "Sandwiches"},
                {"Smoothie", "Beverages"},
                {"Punch", "Beverages"},
                {"Relish", "Canning"},
                {"Preserves", "Canning"}};
  std::vector<Recipe> recipes;
  for (const char* a : adjectives)
    for (const char* i : ingredients)
      for (const Dish& d : dishes)
        recipes.push_back({std::string(a) + " " + i + " " + d.name, {d.category}});
  return recipes;
}

// A qualifier in front and a variant behind, each often absent, so that a base title yields
// about fifty variants and a million recipes repeat about one title in five.
std::string Vary(const std::string& title, std::mt19937_64& random) {
  static const char* prefixes[] = {"",       "Easy ",          "Grandma's ", "Low-Fat ",
                                   "Quick ", "Old-Fashioned ", "Best "};
  static const char* suffixes[] = {"",           " II",        " #2",        " (Microwave)",
                                   " with Nuts", " and Cream", " - Crockpot"};
  std::string varied = std::string(prefixes[random() % 7]) + title + suffixes[random() % 7];
  // The cut takes from the end, so a long title loses its suffix first, and several variants of it
  // can come out the same.
  if (varied.size() > 60) varied.resize(60);
  return varied;
}

// Fills width + 1 bytes: a length byte, then the text padded with spaces. "Soups" at offset 61
// with width 11 puts 5 in byte 61, the letters in 62 to 66 and spaces up to 72. The record must
// already be long enough. Since the whole field is rewritten, a reused record keeps nothing of the
// previous text.
void PutField(std::string& record, size_t lengthOffset, size_t width, const std::string& text) {
  size_t n = std::min(text.size(), width);
  record[lengthOffset] = char(n);
  std::memset(&record[lengthOffset + 1], ' ', width);
  std::memcpy(&record[lengthOffset + 1], text.data(), n);
}

void WriteSettings(const fs::path& file, const std::vector<std::string>& options,
                   const std::vector<std::string>& folders) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const std::string& option : options) out << option << "\r\n";
  out << ".\\\r\n";
  // All 90 slots are written, unused ones as blank lines, because the readers check the number of
  // lines before they use the file and skip blank slots.
  for (size_t slot = 0; slot < 90; ++slot)
    out << (slot < folders.size() ? folders[slot] : "") << "\r\n";
}

int Usage() {
  std::fprintf(stderr,
               "usage: make_databases FOLDER [--recipes N] [--folders F] [--titles FILE] "
               "[--seed S]\n"
               "  N recipes (default 1000000) spread over F folders (default 10, at most 90);\n"
               "  FILE: real titles, source<TAB>title<TAB>categories (default: "
               "shared/data/real-titles.tsv above the current folder, when present)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // A folder is never made under a name that looks like an option ("--help").
  if (argc < 2 || argv[1][0] == '-') return Usage();
  fs::path root = argv[1];
  long long recipeCount = 1000000;
  int folderCount = 10;
  std::string titlesFile;
  std::uint64_t seed = 1;
  // Takes options in pairs with their values; a last option without a value never enters the loop
  // and is caught by the parity test below it.
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--recipes")
      recipeCount = std::atoll(argv[i + 1]);
    else if (option == "--folders")
      folderCount = std::atoi(argv[i + 1]);
    else if (option == "--titles")
      titlesFile = argv[i + 1];
    else if (option == "--seed")
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    else
      return Usage();
  }
  // Zero recipes is allowed and gives indexes with only their header record. The limit of 90
  // folders matches the slots WriteSettings writes.
  if ((argc - 2) % 2 != 0 || recipeCount < 0 || folderCount < 1 || folderCount > 90) return Usage();
  // There is no break, so when both files exist the second one is used.
  if (titlesFile.empty())
    for (const char* candidate :
         {"../shared/data/real-titles.tsv", "../../shared/data/real-titles.tsv"})
      if (fs::exists(candidate)) titlesFile = candidate;

  std::vector<Recipe> bases;
  if (!titlesFile.empty()) bases = LoadRealTitles(titlesFile);
  bool real = !bases.empty();
  if (!real) bases = ComposedTitles();
  std::set<std::string> categorySet;
  for (const Recipe& r : bases)
    for (const std::string& c : r.categories) categorySet.insert(c);
  std::vector<std::string> categories(categorySet.begin(), categorySet.end());
  // The set has sorted the names, so the first 2500 in byte order stay. Only CATFILE.MME is
  // limited by this; the recipes keep their own categories.
  if (categories.size() > 2500) categories.resize(2500);

  // One generator serves all folders in turn, so an added or removed draw changes every recipe
  // after it for the same seed.
  std::mt19937_64 random(seed);
  std::vector<std::string> folders;
  std::vector<char> buffer;
  buffer.reserve(size_t(8) << 20);
  long long written = 0;
  for (int f = 0; f < folderCount; ++f) {
    char name[8];
    std::snprintf(name, sizeof name, "DB%02d", f + 1);
    fs::create_directories(root / name);
    folders.push_back(std::string(name) + "\\");
    // The first folders take one recipe more until the remainder is used up: 1,000,003 over 10
    // gives three folders of 100,001 and seven of 100,000.
    long long count = recipeCount / folderCount + (f < recipeCount % folderCount ? 1 : 0);

    std::ofstream index(root / name / "INDEX.MME", std::ios::binary | std::ios::trunc);
    // The header fills a whole record, so recipes start at record 2, where gmlw_bench starts
    // reading. The same string is then reused for the recipes, whose fields and filler together
    // overwrite all 634 bytes.
    std::string record(kRecordSize, '\0');
    std::memcpy(&record[0], "MM8 BENCHMARK INDEX", 19);
    index.write(record.data(), std::streamsize(record.size()));
    for (long long k = 0; k < count; ++k) {
      const Recipe& base = bases[random() % bases.size()];
      PutField(record, 0, 60, Vary(base.title, random));
      for (size_t slot = 0; slot < 5; ++slot)
        PutField(record, 61 + 12 * slot, 11,
                 slot < base.categories.size() ? base.categories[slot] : "");
      // About one recipe in a hundred is flagged for deletion.
      int mark = random() % 100 == 0 ? 30000 + int(random() % 2768) : 0;
      // Low byte first: 30000 is 0x7530, stored as 0x30, 0x75. The highest mark, 32767, still fits
      // a signed 16-bit number.
      record[121] = char(mark & 0xFF);
      record[122] = char(mark >> 8);
      // Counts on across folders, so no two recipes of a run share an offset: with 100,000 recipes
      // in DB01, the first of DB02 gets 409,600,000.
      std::uint64_t offset = std::uint64_t(written + k) * 4096;
      std::memcpy(&record[123], &offset, sizeof offset);
      for (size_t i = 131; i < kRecordSize; ++i) record[i] = char((i * 7 + k) & 0xFF);
      buffer.insert(buffer.end(), record.begin(), record.end());
      // 13,232 records are the first to reach 8 MiB, so a write holds whole records; clear keeps
      // the memory for the next batch.
      if (buffer.size() >= (size_t(8) << 20)) {
        index.write(buffer.data(), std::streamsize(buffer.size()));
        buffer.clear();
      }
    }
    index.write(buffer.data(), std::streamsize(buffer.size()));
    // Without this the last records of one folder would be written again into the next folder's
    // index.
    buffer.clear();
    written += count;
    // A stream stays failed after an error, so one test covers the opening and the earlier writes.
    // Returning here leaves the settings files unwritten, as they come after all folders.
    if (!index) {
      std::fprintf(stderr, "make_databases: cannot write %s\n",
                   (root / name / "INDEX.MME").c_str());
      return 1;
    }

    std::ofstream table(root / name / "CATFILE.MME", std::ios::binary | std::ios::trunc);
    std::string entry(12, ' ');
    for (const std::string& c : categories) {
      PutField(entry, 0, 11, c);
      table.write(entry.data(), 12);
    }
  }
  WriteSettings(root / "GMLW.PRM", {"N", "Y", "N", "N", "N", "N"}, folders);
  WriteSettings(root / "TNDR.PRM", {"N", "Y", "N", "N", "N", "N", std::string(15, ' ')}, folders);
  WriteSettings(root / "VSSL.PRM", {"N", "Y", "Y", "N", "N", "Y", "N"}, folders);
  std::printf("%lld recipes in %d folders under %s (%s titles)\n", written, folderCount,
              root.c_str(), real ? "real" : "composed");
  return 0;
}
