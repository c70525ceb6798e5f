#pragma once

#include <array>
#include <functional>

#include "category_slot.h"
#include "recipe_files.h"

class CategoryTable;
class ReplaceList;

// The five repair options of the zapper, true for "Y". Only searchReplace changes during a run:
// ESC in the picker switches it off for the rest of it.
struct RuleOptions {
  bool searchReplace = false;
  bool removeInvalid = false;
  bool changeSubset = false;
  bool removeDuplicates = false;
  bool addNone = false;
};

// The five slots joined with "," between them: 5 x 11 + 4 bytes.
using SlotLine = std::array<char, 59>;

struct RuleResult {
  bool zapped = false;  // the slot line after differs from the one before
  SlotLine before{};
  SlotLine after{};
};

// Asked for a slot that is neither in the table nor mapped by the replace list; returns the
// slot's new text.
using PickCategory =
    std::function<CategorySlot(const IndexRecord& recipe, const CategorySlot& slot)>;

// Repairs the five category slots of a recipe in place: replace list, picker, table check,
// letter case, duplicates, gaps and "None", then writes all five slots back.
RuleResult ApplyCategoryRules(IndexRecord& recipe, const CategoryTable& table,
                              const ReplaceList& replaceList, RuleOptions& options,
                              const PickCategory& pick);
