/*
 * Repairs a recipe's category slots along two paths that end in the same FinishRules.
 * ApplyCategoryRules works on the whole recipe and can call the picker. CategoryRules works out
 * each distinct slot text once and reuses the outcome; its Apply turns to the full path when a
 * slot needs the picker. A change to a rule before FinishRules must therefore be made in both
 * ApplyCategoryRules and Outcome.
 */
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
    std::memcpy(out, slots[size_t(i)].data(), kCategoryWidth);
    out += kCategoryWidth;
  }
  return line;
}

using Slots = std::array<CategorySlot, kCategorySlots>;
using Marks = std::array<bool, kCategorySlots>;

// Steps 6 on: duplicates, removal, gaps closed, "None", written back, the verdict.
void FinishRules(IndexRecord& recipe, const Slots& slots, Marks keep, const RuleOptions& options,
                 RuleResult& result) {
  if (options.removeDuplicates) {
    // A slot equal to an earlier one is dropped, so it is the later copy that goes: Soups, Pork,
    // Soups loses slot 2. The test is byte for byte, so soups and Soups differ unless the
    // letter-case step has made them equal.
    for (int i = kCategorySlots - 1; i >= 1; --i)
      for (int j = i - 1; j >= 0; --j)
        if (SlotEquals(slots[size_t(i)], slots[size_t(j)])) keep[size_t(i)] = false;
  }

  Slots compacted;
  compacted.fill(BlankSlot());
  size_t used = 0;
  for (int i = 0; i < kCategorySlots; ++i)
    if (keep[size_t(i)] && !IsBlank(slots[size_t(i)])) compacted[used++] = slots[size_t(i)];

  if (options.addNone && used == 0) compacted[0] = MakeSlot("None");

  for (int i = 0; i < kCategorySlots; ++i) recipe.SetCategory(i, SlotText(compacted[size_t(i)]));

  result.after = JoinSlots(compacted);
  result.zapped = result.after != result.before;
}

}  // namespace

// The table and the replace list are searched through their indexes; the results are those of
// walking both lists in order (the last case-insensitive table match wins, replace pairs chain
// forward), which the tests check against plain walks.
RuleResult ApplyCategoryRules(IndexRecord& recipe, const CategoryTable& table,
                              const ReplaceList& replaceList, RuleOptions& options,
                              const PickCategory& pick) {
  Slots slots;
  Marks keep{};
  for (int i = 0; i < kCategorySlots; ++i) slots[size_t(i)] = MakeSlot(recipe.CategoryText(i));

  RuleResult result;
  result.before = JoinSlots(slots);

  if (options.searchReplace) {
    Marks found{};
    // All slots are mapped and looked up before the first pick, so what the picker teaches the
    // replace list does not change the found marks of this recipe.
    for (int i = 0; i < kCategorySlots; ++i) {
      // A mapped slot is kept even when its new name is not in the table; a mapping to blanks
      // still empties the slot, as FinishRules skips blanks.
      if (replaceList.Replace(slots[size_t(i)])) keep[size_t(i)] = true;
      found[size_t(i)] = table.Contains(slots[size_t(i)]);
    }
    for (int i = 0; i < kCategorySlots; ++i) {
      CategorySlot& slot = slots[size_t(i)];
      // searchReplace is read again for each slot because the picker can switch it off between two
      // of them.
      if (!found[size_t(i)] && !IsBlank(slot) && options.searchReplace) slot = pick(recipe, slot);
    }
  }

  if (!options.removeInvalid) keep.fill(true);

  if (options.removeInvalid || options.changeSubset) {
    for (int i = 0; i < kCategorySlots; ++i) {
      CategorySlot& slot = slots[size_t(i)];
      if (options.removeInvalid && table.Contains(slot)) keep[size_t(i)] = true;
      if (options.changeSubset && !IsBlank(slot)) {
        // A name differing from the table only in letter case is kept as well as respelled, so
        // removeInvalid does not drop it.
        if (int k = table.LastCaseMatch(slot)) {
          slot = table.Entry(k);
          keep[size_t(i)] = true;
        }
      }
    }
  }

  FinishRules(recipe, slots, keep, options, result);
  return result;
}

CategoryRules::CategoryRules(const CategoryTable& table, const ReplaceList& replaceList,
                             RuleOptions& options)
    : table_(table), replaceList_(replaceList), options_(options) {}

void CategoryRules::ForgetIfChanged() {
  const RuleOptions& o = options_;
  const RuleOptions& m = madeWith_;
  // removeDuplicates and addNone are not compared: FinishRules reads them afresh for each recipe,
  // and no outcome depends on them.
  bool same = tableVersion_ == table_.Version() && listVersion_ == replaceList_.Version() &&
              o.searchReplace == m.searchReplace && o.removeInvalid == m.removeInvalid &&
              o.changeSubset == m.changeSubset;
  // Unusual data with very many distinct texts must not grow the memory without bound.
  if (same && outcomes_.size() < (size_t(1) << 16)) return;
  known_.Clear();
  outcomes_.clear();
  tableVersion_ = table_.Version();
  listVersion_ = replaceList_.Version();
  madeWith_ = o;
}

// Steps 3 to 5 for one slot on its own, as long as the picker is not asked: slots do not
// meet before the duplicate step.
const CategoryRules::SlotOutcome& CategoryRules::Outcome(const CategorySlot& slot) {
  // known_ holds the position in outcomes_ plus one, since a new name starts at 0: the first
  // outcome is stored as 1 and read from outcomes_[0].
  std::uint32_t& at = known_[slot];
  if (at != 0) return outcomes_[at - 1];
  const RuleOptions& o = options_;
  SlotOutcome out{slot, false, false};
  if (o.searchReplace) {
    if (replaceList_.Replace(out.value)) out.keep = true;
    out.needsPick = !table_.Contains(out.value) && !IsBlank(out.value);
  }
  if (!o.removeInvalid) out.keep = true;
  if (o.removeInvalid && table_.Contains(out.value)) out.keep = true;
  if (o.changeSubset && !IsBlank(out.value)) {
    if (int k = table_.LastCaseMatch(out.value)) {
      out.value = table_.Entry(k);
      out.keep = true;
    }
  }
  // This may move the vector's elements, so a reference returned earlier is good only until the
  // next call; TryApply copies what it needs first.
  outcomes_.push_back(out);
  at = std::uint32_t(outcomes_.size());
  return outcomes_.back();
}

bool CategoryRules::TryApply(IndexRecord& recipe, RuleResult& result) {
  ForgetIfChanged();
  Slots slots;
  Marks keep;
  for (int i = 0; i < kCategorySlots; ++i) {
    CategorySlot raw = MakeSlot(recipe.CategoryText(i));
    std::memcpy(result.before.data() + kSlotLineStep * size_t(i), raw.data(), kCategoryWidth);
    if (i > 0) result.before[kSlotLineStep * size_t(i) - 1] = ',';
    const SlotOutcome& out = Outcome(raw);
    // The recipe is written only in FinishRules, so leaving here keeps it untouched, though
    // result.before is partly filled.
    if (out.needsPick) return false;
    slots[size_t(i)] = out.value;
    keep[size_t(i)] = out.keep;
  }
  FinishRules(recipe, slots, keep, options_, result);
  return true;
}

RuleResult CategoryRules::Apply(IndexRecord& recipe, const PickCategory& pick) {
  RuleResult result;
  if (TryApply(recipe, result)) return result;
  return ApplyCategoryRules(recipe, table_, replaceList_, options_, pick);
}
