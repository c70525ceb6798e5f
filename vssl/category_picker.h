#pragma once

#include "category_rules.h"
#include "category_slot.h"

class CategoryTable;
class ReplaceList;
struct Program;

// The screen on which the user maps an unknown category: a scrolling list of the folder's table
// below the progress panel. A choice or a delete is learned into the replace list; ESC switches
// search/replace off for the rest of the run.
class CategoryPicker {
 public:
  CategoryPicker(Program& program, CategoryTable& table, ReplaceList& replaceList,
                 RuleOptions& options)
      : program_(program), table_(table), replaceList_(replaceList), options_(options) {}

  // The slot's new text: unchanged (skipped or ESC), a table name, or blanks (deleted).
  CategorySlot Pick(const IndexRecord& recipe, const CategorySlot& slot);

 private:
  void DrawFrame();
  void DrawList(int top);
  void Erase();

  Program& program_;
  CategoryTable& table_;
  ReplaceList& replaceList_;
  RuleOptions& options_;
};
