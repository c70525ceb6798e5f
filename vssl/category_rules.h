#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "category_slot.h"
#include "name_map.h"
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

// The five slots joined with "," between them.
constexpr size_t kSlotLineStep = kCategoryWidth + 1;
using SlotLine = std::array<char, kCategorySlots * kSlotLineStep - 1>;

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

// The same rules for a run of many recipes: what the lists and options make of each distinct
// slot text is remembered until the table, the replace list or an option changes, so most
// recipes cost five look-ups. A recipe that needs the picker takes the full path.
class CategoryRules {
 public:
  CategoryRules(const CategoryTable& table, const ReplaceList& replaceList, RuleOptions& options);
  RuleResult Apply(IndexRecord& recipe, const PickCategory& pick);
  // The rules without the picker: false, with the recipe untouched, when it would be asked.
  // Only reads the table and the replace list, so several of these (one per thread) may run
  // at once while nothing changes them.
  bool TryApply(IndexRecord& recipe, RuleResult& result);

 private:
  struct SlotOutcome {
    CategorySlot value;  // after the replace list and the letter-case repair
    bool keep;           // kept by the replace list, the table or "keep all"
    bool needsPick;      // neither in the table nor mapped: the picker would be asked
  };
  const SlotOutcome& Outcome(const CategorySlot& slot);
  void ForgetIfChanged();

  const CategoryTable& table_;
  const ReplaceList& replaceList_;
  RuleOptions& options_;
  NameMap<std::uint32_t> known_;  // slot text -> its outcome
  std::vector<SlotOutcome> outcomes_;
  std::uint64_t tableVersion_ = ~std::uint64_t(0), listVersion_ = ~std::uint64_t(0);
  RuleOptions madeWith_;
};
