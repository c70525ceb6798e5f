#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "recipe_files.h"
#include "recipe_index.h"
#include "scripted_terminal.h"
#include "settings_text.h"
#include "temp_folder.h"

// Small databases for the zapper's tests.
namespace vssl_test {

// A recipe as a record, for the steps that take one.
inline IndexRecord MakeRecord(const TestRecipe& recipe) {
  IndexRecord record;
  std::string bytes = TestRecord(recipe, 2);
  std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
  return record;
}

// The first line of a VSSL.REP.
inline std::string Header() {
  return TestReplaceLine("OLDCAT", "NEWCAT");
}

// The category text of each slot of every recipe of an index file.
inline std::vector<std::vector<std::string>> Categories(const std::string& indexBytes) {
  std::vector<std::vector<std::string>> out;
  for (size_t at = kIndexRecordSize; at + kIndexRecordSize <= indexBytes.size();
       at += kIndexRecordSize) {
    IndexRecord record;
    std::copy_n(indexBytes.begin() + long(at), kIndexRecordSize, record.bytes.begin());
    std::vector<std::string> slots;
    for (int i = 0; i < kCategorySlots; ++i) slots.emplace_back(record.CategoryText(i));
    out.push_back(slots);
  }
  return out;
}

}  // namespace vssl_test
