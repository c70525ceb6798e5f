#include "category_rules.h"

#include <cstring>

#include "category_table.h"
#include "replace_list.h"

namespace {

SlotLine JoinSlots(const std::array<CategorySlot, kCategorySlots>& slots) {
  SlotLine line;
  char* out = line.data();
  for (int i = 0; i < kCategorySlots; ++i) {
    if (i > 0) *out++ = ',';
    std::memcpy(out, slots[size_t(i)].data(), kSlotWidth);
    out += kSlotWidth;
  }
  return line;
}

}  // namespace

// The table and the replace list are searched through their indexes; the results are those of
// walking both lists in order (the last case-insensitive table match wins, replace pairs chain
// forward), which the tests check against plain walks.
RuleResult ApplyCategoryRules(IndexRecord& recipe, const CategoryTable& table,
                              const ReplaceList& replaceList, RuleOptions& options,
                              const PickCategory& pick) {
  std::array<CategorySlot, kCategorySlots> slots;
  std::array<bool, kCategorySlots> keep{};
  for (int i = 0; i < kCategorySlots; ++i) slots[size_t(i)] = MakeSlot(recipe.CategoryText(i));

  RuleResult result;
  result.before = JoinSlots(slots);

  if (options.searchReplace) {
    std::array<bool, kCategorySlots> found{};
    for (int i = 0; i < kCategorySlots; ++i) {
      if (replaceList.Replace(slots[size_t(i)])) keep[size_t(i)] = true;
      found[size_t(i)] = table.Contains(slots[size_t(i)]);
    }
    for (int i = 0; i < kCategorySlots; ++i) {
      CategorySlot& slot = slots[size_t(i)];
      if (!found[size_t(i)] && !IsBlank(slot) && options.searchReplace) slot = pick(recipe, slot);
    }
  }

  if (!options.removeInvalid) keep.fill(true);

  if (options.removeInvalid || options.changeSubset) {
    for (int i = 0; i < kCategorySlots; ++i) {
      CategorySlot& slot = slots[size_t(i)];
      if (options.removeInvalid && table.Contains(slot)) keep[size_t(i)] = true;
      if (options.changeSubset && !IsBlank(slot)) {
        if (int k = table.LastCaseMatch(slot)) {
          slot = table.Entry(k);
          keep[size_t(i)] = true;
        }
      }
    }
  }

  if (options.removeDuplicates) {
    for (int i = kCategorySlots - 1; i >= 1; --i)
      for (int j = i - 1; j >= 0; --j)
        if (slots[size_t(i)] == slots[size_t(j)]) keep[size_t(i)] = false;
  }

  std::array<CategorySlot, kCategorySlots> compacted;
  compacted.fill(BlankSlot());
  size_t used = 0;
  for (int i = 0; i < kCategorySlots; ++i)
    if (keep[size_t(i)] && !IsBlank(slots[size_t(i)])) compacted[used++] = slots[size_t(i)];

  if (options.addNone && used == 0) compacted[0] = MakeSlot("None");

  for (int i = 0; i < kCategorySlots; ++i) recipe.SetCategory(i, SlotText(compacted[size_t(i)]));

  result.after = JoinSlots(compacted);
  result.zapped = result.after != result.before;
  return result;
}
