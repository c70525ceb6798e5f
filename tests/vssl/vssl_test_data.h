#pragma once

#include <string>
#include <vector>

#include "recipe_files.h"
#include "scripted_terminal.h"
#include "temp_folder.h"

// Small databases for the zapper's tests.
namespace vssl_test {

struct Recipe {
  std::string title;
  std::vector<std::string> categories;  // slots 0 to 4; "" is an empty slot
  int deletionMark = 0;
};

inline IndexRecord MakeRecord(const Recipe& r) {
  IndexRecord record;
  for (size_t i = 123; i < kIndexRecordSize; ++i) record.bytes[i] = (unsigned char)('a' + i % 23);
  record.SetTitle(r.title);
  for (int i = 0; i < kCategorySlots; ++i)
    record.SetCategory(i, size_t(i) < r.categories.size() ? r.categories[size_t(i)] : "");
  record.bytes[121] = (unsigned char)(r.deletionMark & 0xFF);
  record.bytes[122] = (unsigned char)((r.deletionMark >> 8) & 0xFF);
  return record;
}

inline std::string IndexBytes(const std::vector<Recipe>& recipes) {
  std::string bytes(kIndexRecordSize, '\0');
  bytes.replace(0, 10, "INDEX HEAD");
  for (const Recipe& r : recipes) {
    IndexRecord record = MakeRecord(r);
    bytes.append(reinterpret_cast<const char*>(record.bytes.data()), kIndexRecordSize);
  }
  return bytes;
}

inline std::string CategoryBytes(const std::vector<std::string>& names) {
  std::string bytes;
  for (const std::string& name : names) {
    std::string record(kCategoryRecordSize, ' ');
    record[0] = char(name.size());
    record.replace(1, name.size(), name);
    bytes += record;
  }
  return bytes;
}

// VSSL.PRM: the seven options (e.g. "YYYNYYN"), the output folder and the database folders
// from page 1, row 1 on.
inline std::string Settings(const std::string& options, const std::string& output,
                            const std::vector<std::string>& folders) {
  std::string text;
  for (char c : options) text += std::string(1, c) + "\r\n";
  text += output + "\r\n";
  for (size_t i = 0; i < 90; ++i) text += (i < folders.size() ? folders[i] : "") + "\r\n";
  return text;
}

// A VSSL.REP line.
inline std::string ReplaceLine(const std::string& oldName, const std::string& newName) {
  std::string line = oldName;
  line.resize(11, ' ');
  std::string second = newName;
  second.resize(11, ' ');
  return line + "," + second + ".\r\n";
}

inline std::string Header() {
  return ReplaceLine("OLDCAT", "NEWCAT");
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

// Past the title screen, the path screen (F5 checks the folders) and the parameter screen
// (ENTER starts the processing).
inline ScriptedTerminal& StartProcessing(ScriptedTerminal& terminal) {
  return terminal.Key(" ").Key(keys::F(5)).Key(keys::kEnter);
}

}  // namespace vssl_test
