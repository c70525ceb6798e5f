#include "recipe_folders.h"

#include <cstring>

std::string IndexBytes(const std::vector<TestRecipe>& recipes, size_t trailingBytes) {
  std::string bytes(634, '\0');
  std::memcpy(&bytes[0], "INDEX HEADER", 12);
  for (const TestRecipe& r : recipes) {
    std::string record(634, '\x07');
    size_t length = r.title.size() < 60 ? r.title.size() : 60;
    record[0] = char(r.titleLength >= 0 ? r.titleLength : int(length));
    std::memset(&record[1], ' ', 60);
    std::memcpy(&record[1], r.title.data(), length);
    record[121] = char(r.deletionMark & 0xFF);
    record[122] = char((r.deletionMark >> 8) & 0xFF);
    bytes += record;
  }
  return bytes + std::string(trailingBytes, 'T');
}

std::string GemlowSettings(const std::vector<std::string>& options, const std::string& output,
                           const std::vector<std::string>& folders) {
  std::string text;
  for (const std::string& option : options) text += option + "\r\n";
  text += output + "\r\n";
  for (size_t slot = 0; slot < 90; ++slot)
    text += (slot < folders.size() ? folders[slot] : std::string()) + "\r\n";
  return text;
}

void WriteTwoDatabases(const TempFolder& folder) {
  folder.Write("SOUPS/INDEX.MME",
               IndexBytes({{"Apple Pie"},
                           {"Chili"},
                           {"Salt and Pepper Shrimp"},
                           {"Chocolate Cake", 30000},
                           {"Baked Beans"},
                           {""},
                           {"123 Cake #1"},
                           {"Zucchini Bread"},
                           {"Cr\x82me Br\x81l\x82\x65"},
                           {"Grandmother's Famous Slow Cooked Barbecue Beef Brisket Dinner", 0, 75},
                           {"Pea Soup", 29999}}));
  folder.Write("MAINS/INDEX.MME", IndexBytes({{"APPLE PIE"},
                                              {"chili"},
                                              {"CHILI"},
                                              {"Salt & Pepper Shrimp"},
                                              {"Chocolate Cake"},
                                              {"Baked Beans with Bacon"},
                                              {"Baked Beans II"},
                                              {"1-2-3 Cake 1"},
                                              {"Left out", 0, 0},
                                              {"Zucchini Bread", 32767},
                                              {"Zucchini bread", 32768},
                                              {"Tomato Soup", 65535}},
                                             100));
}
