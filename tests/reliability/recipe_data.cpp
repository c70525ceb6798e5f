#include "recipe_data.h"

#include <algorithm>

namespace reliability {

namespace {

constexpr size_t kRecord = 634;

void PutPadded(std::string& record, size_t at, size_t width, const std::string& text) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  record.replace(at, width, field);
}

}  // namespace

std::string RecordBytes(const Recipe& recipe, int salt) {
  std::string r(kRecord, '\0');
  for (size_t i = 0; i < kRecord; ++i) r[i] = char((salt * 31 + int(i) * 7) % 251 + 1);
  size_t length = std::min<size_t>(recipe.title.size(), 60);
  r[0] = char(recipe.titleLength >= 0 ? recipe.titleLength : int(length));
  r.replace(1, length, recipe.title.substr(0, length));
  for (size_t slot = 0; slot < 5; ++slot) {
    std::string name = slot < recipe.categories.size() ? recipe.categories[slot] : "";
    r[61 + 12 * slot] = char(std::min<size_t>(name.size(), 11));
    PutPadded(r, 62 + 12 * slot, 11, name);
  }
  r[121] = char(recipe.deletionMark & 0xFF);
  r[122] = char((recipe.deletionMark >> 8) & 0xFF);
  return r;
}

std::string IndexBytes(const std::vector<Recipe>& recipes) {
  std::string bytes = RecordBytes({"INDEX HEADER RECORD"}, 0);
  bytes.reserve(kRecord * (recipes.size() + 1));
  for (size_t i = 0; i < recipes.size(); ++i) bytes += RecordBytes(recipes[i], int(i) + 1);
  return bytes;
}

std::string CategoryFileBytes(const std::vector<std::string>& names) {
  std::string bytes;
  for (const std::string& name : names) {
    std::string record(12, ' ');
    record[0] = char(std::min<size_t>(name.size(), 11));
    PutPadded(record, 1, 11, name);
    bytes += record;
  }
  return bytes;
}

std::string ReplaceLine(const std::string& oldName, const std::string& newName) {
  std::string line(26, ' ');
  PutPadded(line, 0, 11, oldName);
  line[11] = ',';
  PutPadded(line, 12, 11, newName);
  line[23] = '.';
  line[24] = '\r';
  line[25] = '\n';
  return line;
}
}  // namespace reliability
