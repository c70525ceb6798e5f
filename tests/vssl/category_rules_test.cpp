/*
 * Checks the category rules in two ways. Named cases give slots, a table, replace pairs and
 * options, and state the slots, verdict and picker questions that must come out; each runs through
 * the one-recipe function and through a rules object that lives for a whole run. A random test
 * then feeds the same recipes to the rules object and to PlainRules, a step-by-step walk kept here
 * as the reference, and compares record bytes, texts, questions and the number of learned pairs. A
 * change to the rules must therefore be made in PlainRules too.
 */
#include "category_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "category_table.h"
#include "replace_list.h"
#include "vssl_test_data.h"

namespace {

using Names = std::vector<std::string>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Reads the letters by position, so the string needs five; anything but Y switches an option off.
RuleOptions Options(const std::string& yn) {  // search/replace, invalid, subset, duplicates, None
  return {yn[0] == 'Y', yn[1] == 'Y', yn[2] == 'Y', yn[3] == 'Y', yn[4] == 'Y'};
}

CategoryTable Table(const Names& names) {
  CategoryTable table;
  for (const std::string& n : names) table.Add(n);
  return table;
}

ReplaceList List(const Pairs& pairs) {
  ReplaceList list;
  for (const auto& [from, to] : pairs) list.Append(MakeSlot(from), MakeSlot(to));
  return list;
}

struct RuleCase {
  const char* name;
  const char* options;
  Names table;
  Pairs pairs;
  Names in;
  Names out;
  bool zapped;
  Names picked = {};  // the slots the picker is asked about; it skips each
};

void PrintTo(const RuleCase& c, std::ostream* os) {
  *os << c.name;
}

class CategoryRulesCases : public ::testing::TestWithParam<RuleCase> {};

TEST_P(CategoryRulesCases, GiveTheirSlotsAndVerdict) {
  const RuleCase& c = GetParam();
  CategoryTable table = Table(c.table);
  ReplaceList list = List(c.pairs);
  RuleOptions options = Options(c.options);
  Names picked;
  PickCategory skip = [&](const IndexRecord&, const CategorySlot& slot) {
    picked.emplace_back(SlotText(slot));
    return slot;
  };
  IndexRecord record = vssl_test::MakeRecord({"Soup", c.in});
  IndexRecord untouched = record;
  // The rules for a run, which remember slot outcomes, give the same as the single recipe's.
  IndexRecord again = record;
  ReplaceList otherList = List(c.pairs);
  RuleOptions otherOptions = Options(c.options);
  std::vector<RuleResult> runResults;
  CategoryRules run(table, otherList, otherOptions);
  Names runPicked;
  PickCategory runSkip = [&](const IndexRecord&, const CategorySlot& slot) {
    runPicked.emplace_back(SlotText(slot));
    return slot;
  };
  // Both passes start from the same untouched record. The second meets slots whose outcome the run
  // may already have stored, so it is the one whose bytes are compared.
  for (int twice = 0; twice < 2; ++twice) {
    IndexRecord copy = again;
    runResults.push_back(run.Apply(copy, runSkip));
    if (twice == 1) again = copy;
  }
  RuleResult result = ApplyCategoryRules(record, table, list, options, skip);
  EXPECT_EQ(again.bytes, record.bytes);
  for (const RuleResult& r : runResults) {
    EXPECT_EQ(r.zapped, result.zapped);
    EXPECT_EQ(r.before, result.before);
    EXPECT_EQ(r.after, result.after);
  }
  // A skipped name is asked about again in the second pass: a skip must not be remembered as an
  // answer.
  EXPECT_EQ(runPicked.size(), 2 * c.picked.size());

  Names out;
  for (int i = 0; i < kCategorySlots; ++i) out.emplace_back(record.CategoryText(i));
  Names expected = c.out;
  expected.resize(5);
  EXPECT_EQ(out, expected);
  EXPECT_EQ(result.zapped, c.zapped);
  Names expectedPicks;
  for (const std::string& p : c.picked) expectedPicks.emplace_back(SlotText(MakeSlot(p)));
  EXPECT_EQ(picked, expectedPicks);
  // Only the category fields change.
  for (size_t i = 0; i < kIndexRecordSize; ++i) {
    if (i < 61 || i > 120) {
      ASSERT_EQ(record.bytes[i], untouched.bytes[i]) << "offset " << i;
    }
  }
}

const Names kSoups = {"Soups", "Pork", "Appetizers"};

// Worked traces: pairs X to Y then Y to Z turn X into Z; in the reverse order Y to Z has passed
// before X becomes Y, so Y stays. A blank old name matches empty slots: Soups and four blanks
// become Soups and four Porks, and duplicate removal leaves Soups, Pork. In the last case Pork, X,
// Pork, Soups, Pork loses X as invalid and the later Porks as duplicates, leaving Pork, Soups.
// None removed and added again gives the same text, so that recipe is not zapped.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, CategoryRulesCases,
    ::testing::Values(
        RuleCase{
            "GapClosedWithEveryOptionOff", "NNNNN", kSoups, {}, {"X", "", "Y"}, {"X", "Y"}, true},
        RuleCase{"NoGapNothingChanges", "NNNNN", kSoups, {}, {"X", "Y"}, {"X", "Y"}, false},
        RuleCase{"InvalidRemovedWithEmptyTable", "NYNNN", {}, {}, {"X", "Y"}, {}, true},
        RuleCase{"EmptiedRecipeGetsNone", "NYNNY", {}, {}, {"X"}, {"None"}, true},
        RuleCase{"KeepAllWithEmptyTable", "NNNNN", {}, {}, {"X", "Y"}, {"X", "Y"}, false},
        RuleCase{"MappedButUnknownIsKeptAndOffered",
                 "YYNNN",
                 kSoups,
                 {{"X", "Q"}},
                 {"X"},
                 {"Q"},
                 true,
                 {"Q"}},
        RuleCase{"BlankPairDeletesWhateverInvalidSays",
                 "YNNNN",
                 kSoups,
                 {{"X", ""}},
                 {"X", "Pork"},
                 {"Pork"},
                 true},
        RuleCase{"CaseRepairThenDuplicate",
                 "NNYYN",
                 kSoups,
                 {},
                 {"Appetizers", "APPETIZERS"},
                 {"Appetizers"},
                 true},
        RuleCase{"ExactDuplicatesOnly",
                 "NNNYN",
                 kSoups,
                 {},
                 {"Appetizers", "APPETIZERS"},
                 {"Appetizers", "APPETIZERS"},
                 false},
        RuleCase{"NoneRemovedAndAddedAgain", "NYNNY", kSoups, {}, {"None"}, {"None"}, false},
        RuleCase{"NoCategoriesGetNone", "NNNNY", kSoups, {}, {}, {"None"}, true},
        RuleCase{
            "PairsChainForward", "YNNNN", {"Y", "Z"}, {{"X", "Y"}, {"Y", "Z"}}, {"X"}, {"Z"}, true},
        RuleCase{"PairsDoNotChainBackward",
                 "YNNNN",
                 {"Y", "Z"},
                 {{"Y", "Z"}, {"X", "Y"}},
                 {"X"},
                 {"Y"},
                 true},
        RuleCase{"LastCaseVariantWins",
                 "NNYNN",
                 {"soups", "Pork", "SOUPS"},
                 {},
                 {"Soups"},
                 {"SOUPS"},
                 true},
        RuleCase{
            "PartOfANameIsNotWidened", "NNYNN", kSoups, {}, {"APPETIZER"}, {"APPETIZER"}, false},
        RuleCase{"OnlyAToZAreCaseFolded",
                 "NNYNN",
                 {"Cr\x8Ame"},
                 {},
                 {"CR\xD4ME", "CR\x8AME"},
                 {"CR\xD4ME", "Cr\x8Ame"},
                 true},
        RuleCase{"SameUnknownTwiceAskedTwice",
                 "YNNNN",
                 kSoups,
                 {},
                 {"Q", "Pork", "Q"},
                 {"Q", "Pork", "Q"},
                 false,
                 {"Q", "Q"}},
        RuleCase{"SearchReplaceOffLeavesPairsAlone",
                 "NNNNN",
                 kSoups,
                 {{"X", "Pork"}},
                 {"X"},
                 {"X"},
                 false},
        RuleCase{"BlankOldNameFillsEmptySlots",
                 "YNNYN",
                 kSoups,
                 {{"", "Pork"}},
                 {"Soups"},
                 {"Soups", "Pork"},
                 true},
        RuleCase{"RemovedAndDuplicateInOneRecipe",
                 "NYNYN",
                 kSoups,
                 {},
                 {"Pork", "X", "Pork", "Soups", "Pork"},
                 {"Pork", "Soups"},
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CategoryRules, ShortLengthCutsTheNameAndBlanksTheRest) {
  IndexRecord record = vssl_test::MakeRecord({"Soup", {"Appetizers"}});
  // A length of 3 keeps App and hides the other seven letters. The before text is taken after this
  // cut, so before and after agree and the recipe does not count as zapped.
  record.bytes[61] = 3;
  CategoryTable table;
  ReplaceList list;
  RuleOptions options = Options("NNNNN");
  RuleResult result = ApplyCategoryRules(record, table, list, options, nullptr);
  EXPECT_EQ(record.CategoryName(0), "App        ");
  EXPECT_EQ(record.CategoryLength(0), 3);
  EXPECT_FALSE(result.zapped);
  EXPECT_EQ(std::string(result.before.data(), 12), "App        ,");
}

// ---- The rules as plain walks over the lists, step by step, to compare the indexed rules with.

using Slot = std::string;  // 11 bytes

// Both vectors keep the numbering of the indexed classes: table names start at 1, and list entry 1
// is the heading pair, so the first real pair is entry 2.
struct PlainState {
  std::vector<Slot> table{""};  // entry 0 unused
  std::vector<std::pair<Slot, Slot>> list{{"OLDCAT     ", "NEWCAT     "}};
  RuleOptions options;
};

Slot Pad(std::string s) {
  s.resize(11, ' ');
  return s;
}

Slot Upper(Slot s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return s;
}

using PlainPick = std::function<Slot(const Slot&)>;

// The order of steps decides the result: replace, ask, validate and repair case, drop duplicates,
// blank, close gaps, add None, write back. Case repair comes before duplicates so that Appetizers
// and APPETIZERS count as the same name by then.
bool PlainRules(IndexRecord& record, PlainState& st, const PlainPick& pick, std::string& before,
                std::string& after) {
  const Slot blank(11, ' ');
  Slot w[5];
  bool keep[5] = {};
  for (int i = 0; i < 5; ++i) {
    int length = record.bytes[size_t(61 + 12 * i)];
    // A length above 11 is clipped, or the copy would run into the next slot's bytes.
    if (length > 11) length = 11;
    w[i] = Pad(std::string(reinterpret_cast<const char*>(&record.bytes[size_t(62 + 12 * i)]),
                           size_t(length)));
  }
  before = w[0] + "," + w[1] + "," + w[2] + "," + w[3] + "," + w[4];
  RuleOptions& o = st.options;
  if (o.searchReplace) {
    // Pairs are the outer loop, so a slot changed by one pair is seen by the pairs after it. A
    // replaced name is marked kept even when the table lacks it.
    for (size_t e = 2; e <= st.list.size(); ++e)
      for (int i = 0; i < 5; ++i)
        if (w[i] == st.list[e - 1].first) {
          w[i] = st.list[e - 1].second;
          keep[i] = true;
        }
    // Found is settled for the five slots before the first question, so an answer for one slot
    // does not spare a second slot with the same name its own question.
    bool found[5] = {};
    for (int i = 0; i < 5; ++i)
      for (size_t k = 1; k < st.table.size(); ++k)
        if (w[i] == st.table[k]) found[i] = true;
    // The option is read again for each slot because pick can switch it off: an escape at slot 0
    // leaves slots 1 to 4 unasked.
    for (int i = 0; i < 5; ++i)
      if (!found[i] && w[i] != blank && (i == 0 || o.searchReplace)) w[i] = pick(w[i]);
  }
  // With this option off, nothing is dropped as invalid, and duplicates are the one reason left to
  // drop a name.
  if (!o.removeInvalid)
    for (bool& k : keep) k = true;
  // Case repair rewrites the slot inside the walk and the walk goes on, so with soups and SOUPS in
  // the table, Soups becomes soups first and SOUPS in the end.
  for (size_t k = 1; k < st.table.size(); ++k) {
    if (o.removeInvalid)
      for (int i = 0; i < 5; ++i)
        if (w[i] == st.table[k]) keep[i] = true;
    if (o.changeSubset)
      for (int i = 0; i < 5; ++i)
        if (w[i] != blank && Upper(w[i]) == Upper(st.table[k])) {
          w[i] = st.table[k];
          keep[i] = true;
        }
  }
  // The later of two equal slots goes, whether or not the earlier one is itself kept. Equal blanks
  // may be marked too, which changes nothing.
  if (o.removeDuplicates)
    for (int i = 4; i >= 1; --i)
      for (int j = i - 1; j >= 0; --j)
        if (w[i] == w[j]) keep[i] = false;
  for (int i = 0; i < 5; ++i)
    if (!keep[i]) w[i] = blank;
  // In the worst case a pass brings just one name across the gap: blank, B, C, D, E becomes B,
  // blank, C, D, E. Four passes are needed there, and names keep their order.
  for (int pass = 0; pass < 4; ++pass)
    for (int i = 3; i >= 0; --i)
      if (w[i] == blank && w[i + 1] != blank) std::swap(w[i], w[i + 1]);
  if (o.addNone && w[0] == blank && w[1] == blank && w[2] == blank && w[3] == blank &&
      w[4] == blank)
    w[0] = Pad("None");
  for (int i = 0; i < 5; ++i) {
    std::memcpy(&record.bytes[size_t(62 + 12 * i)], w[i].data(), 11);
    size_t n = 11;
    while (n > 0 && w[i][n - 1] == ' ') --n;
    record.bytes[size_t(61 + 12 * i)] = (unsigned char)n;
  }
  after = w[0] + "," + w[1] + "," + w[2] + "," + w[3] + "," + w[4];
  // The verdict compares padded texts, so a corrected length byte or stray bytes past the length
  // do not make a recipe zapped.
  return after != before;
}

// The picker's answers, the same for both walks as long as they ask the same questions.
struct ScriptedAnswers {
  explicit ScriptedAnswers(unsigned seed) : random(seed) {}
  // 0 skip, 1 choose table entry k, 2 delete, 3 escape.
  std::pair<int, int> Next(int tableCount) {
    // Of the 20 values, 8 skip, 7 choose, 4 delete and 1 escapes; choosing from an empty table
    // turns into a skip.
    int r = int(random() % 20);
    int action = r < 8 ? 0 : r < 15 ? 1 : r < 19 ? 2 : 3;
    if (action == 1 && tableCount == 0) action = 0;
    // The second draw depends on the table count, so both walks must pass the same count or their
    // answers drift apart.
    int k = tableCount > 0 ? 1 + int(random() % unsigned(tableCount)) : 0;
    return {action, k};
  }
  std::mt19937 random;
};

TEST(CategoryRules, IndexedLookupsGiveThePlainWalksResults) {
  // Case variants, a prefix, a blank, bytes above 127, names of 11 characters.
  const Names vocabulary = {"Soups",    "soups",      "SOUPS",      "Soup",        "Pork",
                            "pork",     "Appetizers", "APPETIZERS", "Appetizer",   "None",
                            "NONE",     "",           "Main dish",  "Main Dish",   "Cr\x8Ame",
                            "CR\x8AME", "Oriental",   "Vegetable",  "Vegetables",  "Snacks",
                            "X",        "Y",          "Z",          "ElevenChars", "elevenchars"};
  std::mt19937 random(20240611);
  auto pickWord = [&] { return vocabulary[random() % vocabulary.size()]; };
  long long compared = 0, zapped = 0, asked = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    Names tableNames;
    for (int n = int(random() % 12); n > 0; --n) tableNames.push_back(pickWord());
    Pairs pairs;
    for (int n = int(random() % 10); n > 0; --n)
      pairs.push_back({random() % 30 == 0 ? "" : pickWord(), random() % 6 == 0 ? "" : pickWord()});

    CategoryTable table = Table(tableNames);
    ReplaceList list = List(pairs);
    PlainState plain;
    for (const auto& n : tableNames) plain.table.push_back(Pad(n));
    for (const auto& [from, to] : pairs) plain.list.push_back({Pad(from), Pad(to)});
    unsigned options = unsigned(random());
    RuleOptions o{(options & 1) != 0, (options & 2) != 0, (options & 4) != 0, (options & 8) != 0,
                  (options & 16) != 0};
    plain.options = o;

    // Equal seeds give both pickers the same answers, as long as they are asked equally often.
    unsigned seed = unsigned(random());
    ScriptedAnswers indexedAnswers(seed), plainAnswers(seed);
    std::vector<std::string> indexedAsked, plainAsked;
    // Acts on the list and options while the rules object is in the middle of a recipe: a learned
    // pair must take effect from the next recipe on, and an escape at once.
    PickCategory indexedPick = [&](const IndexRecord&, const CategorySlot& slot) {
      indexedAsked.emplace_back(SlotText(slot));
      auto [action, k] = indexedAnswers.Next(table.Count());
      if (action == 1) {
        list.Append(slot, table.Entry(k));
        return table.Entry(k);
      }
      if (action == 2) {
        list.Append(slot, BlankSlot());
        return BlankSlot();
      }
      if (action == 3) o.searchReplace = false;
      return slot;
    };
    PlainPick plainPick = [&](const Slot& slot) {
      plainAsked.push_back(slot);
      auto [action, k] = plainAnswers.Next(int(plain.table.size()) - 1);
      if (action == 1) {
        plain.list.push_back({slot, plain.table[size_t(k)]});
        return plain.table[size_t(k)];
      }
      if (action == 2) {
        plain.list.push_back({slot, Pad("")});
        return Pad("");
      }
      if (action == 3) plain.options.searchReplace = false;
      return slot;
    };

    // One object serves 25 recipes, during which the list grows, the option can change and the
    // table is replaced; whatever it remembers must follow these changes.
    CategoryRules rules(table, list, o);
    for (int r = 0; r < 25; ++r) {
      if (r == 12) {  // the next folder's table, mid-run
        table.Clear();
        plain.table.resize(1);
        for (int n = int(random() % 12); n > 0; --n) {
          std::string word = pickWord();
          table.Add(word);
          plain.table.push_back(Pad(word));
        }
      }
      IndexRecord record = vssl_test::MakeRecord({"T", {}});
      int filled = int(random() % 6);
      for (int i = 0; i < 5; ++i) {
        // A slot below filled is still left empty one time in eight, which makes gaps between
        // names.
        std::string word = i < filled && random() % 8 != 0 ? pickWord() : "";
        // Bytes after the counted length, and lengths that cut or overrun the name.
        for (int b = 0; b < 11; ++b)
          record.bytes[size_t(62 + 12 * i + b)] =
              size_t(b) < word.size() ? (unsigned char)word[size_t(b)]
                                      : (random() % 4 == 0 ? (unsigned char)('a' + b) : ' ');
        int length = int(word.size());
        // Gives 0 to 13, so lengths can hide letters, take in the filler or exceed the slot's 11.
        if (random() % 10 == 0) length = int(random() % 14);
        record.bytes[size_t(61 + 12 * i)] = (unsigned char)length;
      }
      IndexRecord plainRecord = record;
      RuleResult result = rules.Apply(record, indexedPick);
      std::string before, after;
      bool plainZapped = PlainRules(plainRecord, plain, plainPick, before, after);
      ASSERT_EQ(record.bytes, plainRecord.bytes) << "trial " << trial << " recipe " << r;
      ASSERT_EQ(result.zapped, plainZapped);
      ASSERT_EQ(std::string(result.before.data(), 59), before);
      ASSERT_EQ(std::string(result.after.data(), 59), after);
      ASSERT_EQ(indexedAsked, plainAsked);
      ASSERT_EQ(o.searchReplace, plain.options.searchReplace);
      ++compared;
      zapped += plainZapped;
    }
    ASSERT_EQ(list.Count(), int(plain.list.size()));
    asked += long(plainAsked.size());
  }
  // The data must reach every branch: zapped and unchanged recipes, and many picker questions.
  EXPECT_GT(zapped, compared / 10);
  EXPECT_LT(zapped, compared * 9 / 10);
  EXPECT_GT(asked, 10000);
}

}  // namespace
