// Makes a demo folder with three small recipe databases (INDEX.MME and CATFILE.MME each),
// with realistic titles, some duplicates across and within databases, a few untidy titles and
// unknown categories, so every program has something to do.
// With --large N it makes one database LARGE of N recipes instead (titles in no order, a few of
// them twice), for runs whose steps take a while.
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t kRecord = 634;

struct Recipe {
  const char* title;
  std::vector<const char*> categories;
  bool flagged = false;
};

std::string IndexRecord(const Recipe& r) {
  std::string rec(kRecord, '\0');
  size_t len = std::strlen(r.title);
  rec[0] = char(len);
  std::memset(&rec[1], ' ', 60);
  std::memcpy(&rec[1], r.title, len);
  for (size_t i = 0; i < 5; ++i) {
    std::memset(&rec[62 + 12 * i], ' ', 11);
    if (i < r.categories.size()) {
      size_t cl = std::strlen(r.categories[i]);
      rec[61 + 12 * i] = char(cl);
      std::memcpy(&rec[62 + 12 * i], r.categories[i], cl);
    }
  }
  int mark = r.flagged ? 30000 : 0;
  rec[121] = char(mark & 0xFF);
  rec[122] = char(mark >> 8);
  for (size_t i = 123; i < kRecord; ++i) rec[i] = char('A' + i % 26);
  return rec;
}

void WriteDatabase(const fs::path& folder, const std::vector<Recipe>& recipes,
                   const std::vector<const char*>& categories) {
  fs::create_directories(folder);
  std::ofstream index(folder / "INDEX.MME", std::ios::binary | std::ios::trunc);
  std::string header(kRecord, '\0');
  std::memcpy(&header[0], "MM8 DEMO INDEX", 14);
  index << header;
  for (const Recipe& r : recipes) index << IndexRecord(r);
  std::ofstream cat(folder / "CATFILE.MME", std::ios::binary | std::ios::trunc);
  for (const char* name : categories) {
    std::string rec(12, ' ');
    size_t len = std::strlen(name);
    rec[0] = char(len);
    std::memcpy(&rec[1], name, len);
    cat << rec;
  }
}

// A settings file with the three databases already entered, so the demo starts ready to run.
void WriteSettings(const fs::path& file, const std::vector<const char*>& options) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const char* option : options) out << option << "\r\n";
  out << ".\\\r\n";
  const char* folders[] = {"SOUPS\\", "DESSERTS\\", "MAINS\\"};
  for (int slot = 0; slot < 90; ++slot) out << (slot < 3 ? folders[slot] : "") << "\r\n";
}

// N recipes, written through one reused buffer; the settings files name LARGE alone.
void WriteLarge(const fs::path& root, long long count) {
  static const char* kDishes[] = {"Soup", "Pie", "Cake", "Stew", "Bread", "Salad", "Chili"};
  fs::create_directories(root / "LARGE");
  std::ofstream index(root / "LARGE" / "INDEX.MME", std::ios::binary | std::ios::trunc);
  std::string buffer(kRecord, '\0');
  std::memcpy(&buffer[0], "MM8 DEMO INDEX", 14);
  for (long long i = 0; i < count; ++i) {
    // A step through the numbers that visits each once, so the titles come in no order; every
    // thousandth recipe repeats the one before it.
    long long n = (i * 7919 + 13) % count;
    if (i % 1000 == 999) n = ((i - 1) * 7919 + 13) % count;
    char title[61];
    // A long common beginning makes every comparison of the sort look far into the titles.
    std::snprintf(title, sizeof title, "Old Fashioned Country Kitchen Recipe %09lld %s", n,
                  kDishes[n % 7]);
    buffer += IndexRecord({title, {"Soups"}});
    if (buffer.size() >= (1u << 22)) {
      index.write(buffer.data(), std::streamsize(buffer.size()));
      buffer.clear();
    }
  }
  index.write(buffer.data(), std::streamsize(buffer.size()));
  std::ofstream cat(root / "LARGE" / "CATFILE.MME", std::ios::binary | std::ios::trunc);
  cat << std::string("\x05Soups      ", 12);
  struct Settings {
    const char* file;
    std::vector<const char*> options;
  };
  for (const Settings& settings :
       {Settings{"GMLW.PRM", {"Y", "Y", "N", "N", "N", "N"}},
        Settings{"TNDR.PRM", {"Y", "Y", "N", "N", "N", "N", "               "}},
        Settings{"VSSL.PRM", {"N", "Y", "N", "N", "N", "Y", "N"}}}) {
    std::ofstream out(root / settings.file, std::ios::binary | std::ios::trunc);
    for (const char* option : settings.options) out << option << "\r\n";
    out << ".\\\r\nLARGE\\\r\n";
    for (int slot = 1; slot < 90; ++slot) out << "\r\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[2], "--large") == 0) {
    WriteLarge(argv[1], std::atoll(argv[3]));
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo FOLDER [--large RECIPES]\n");
    return 2;
  }
  fs::path root = argv[1];
  const std::vector<const char*> categories = {
      "Appetizers", "Beef",  "Breads", "Cakes", "Chicken", "Cookies", "Desserts",   "Fish",
      "Main dish",  "Pasta", "Pies",   "Pork",  "Salads",  "Soups",   "Vegetables", "None"};

  WriteDatabase(root / "SOUPS",
                {{"Zucchini Bread", {"Breads"}},
                 {"French  Onion  Soup", {"Soups", "soups"}},
                 {"Bean~ Bacon and Ham Soup", {"Soups", "Pork"}},
                 {"Sweet & Sour Soup", {"Soups", "Oriental"}},
                 {"apple pie", {"Pies", "Desserts"}},
                 {"Apple Pie", {"Pies"}},
                 {"Chicken Noodle Soup", {"Soups", "Chicken"}},
                 {"  Chili", {"Beef", "Main Dish"}},
                 {"Minestrone", {}},
                 {"Split Pea Soup", {"Soups", "Pork", "Soups"}, true},
                 {"Cream of Mushroom Soup", {"Soups", "Vegetable"}}},
                categories);
  WriteDatabase(root / "DESSERTS",
                {{"Chocolate Chip Cookies", {"Cookies"}},
                 {"Apple Pie", {"Pies", "Desserts"}},
                 {"Baked Beans", {"Vegetables"}},
                 {"Baked Beans with Bacon", {"Vegetables", "Pork"}},
                 {"Carrot Cake", {"Cakes", "Desserts"}},
                 {"Sweet and Sour Soup", {"Soups"}},
                 {"Lemon Meringue Pie", {"Pies"}},
                 {"123 Cake #1", {"Cakes"}},
                 {"1-2-3 Cake 1", {"Cakes"}},
                 {"Peanut Butter Cookies", {"Cookies", "Snacks"}},
                 {"Chocolate Chip Cookies", {"Cookies", "Desserts"}, true}},
                categories);
  WriteDatabase(root / "MAINS",
                {{"Beef Stroganoff", {"Beef", "Main dish"}},
                 {"Chicken Cacciatore", {"Chicken", "Italian"}},
                 {"Spaghetti & Meatballs", {"Pasta", "Beef"}},
                 {"Baked Beans II", {"Vegetables"}},
                 {"Fish Tacos", {"Fish", "Mexican"}},
                 {"Pork Chops and Apples", {"Pork", "Main dish"}},
                 {"Chili", {"Beef"}},
                 {"Caesar Salad", {"Salads"}},
                 {"Beef Stroganoff", {"Beef"}}},
                categories);
  WriteSettings(root / "GMLW.PRM", {"Y", "Y", "N", "N", "Y", "N"});
  WriteSettings(root / "TNDR.PRM", {"Y", "Y", "Y", "N", "Y", "Y", "~              "});
  WriteSettings(root / "VSSL.PRM", {"Y", "Y", "Y", "N", "Y", "Y", "Y"});
  std::printf("Demo databases written to %s: SOUPS, DESSERTS and MAINS.\n", root.string().c_str());
  std::printf("Their settings files already name them; start gmlw, tndr or vssl in that folder.\n");
  return 0;
}
