/*
 * Lets the user settle one unknown category by keyboard and returns the slot's new text. Pick
 * paints the recipe and the frame, then repeats DrawList and a key wait until ENTER, Del or ESC
 * ends the loop, and Erase blanks the screen areas used. The bar stays on the first list row, so
 * the scroll position top is also the entry chosen. Pick shares the replace list and the options
 * with its caller, which sees a learned pair or a switched-off option there.
 */
#include "category_picker.h"

#include <string>

#include "category_table.h"
#include "frames.h"
#include "keys.h"
#include "pieces.h"
#include "program.h"
#include "prompt.h"
#include "replace_list.h"

namespace {

// The inside of the box, which is drawn from row 3 to row 14: rows 4 to 13.
constexpr int kListRows = 10;

}  // namespace

void CategoryPicker::DrawFrame() {
  const ColourScheme& c = program_.state.colours;
  Screen& s = program_.screen;
  program_.Colours(c.normal);
  DrawBox(program_, 3, 65, 14, 77, BoxStyle::kSingle);
  s.Locate(19, 1);
  WritePieces(program_, {{"Use the "},
                         {"PG UP/DN & ARROWS", true},
                         {" then "},
                         {"<ENTER>", true},
                         {" to select a valid category."}});
  s.Locate(20, 1);
  WritePieces(program_, {{"Select "},
                         {"SKIP IT", true},
                         {" to skip this category or "},
                         {"<DEL>", true},
                         {" to delete it."}});
  s.Locate(21, 1);
  WritePieces(program_, {{"Use "}, {"<ESC>", true}, {" to turn off this feature."}});
  // Entry 0 is not in the table's name index, so the skip text never counts as a valid category.
  table_.SetSkipEntry();
}

void CategoryPicker::DrawList(int top) {
  const ColourScheme& c = program_.state.colours;
  for (int i = 0; i < kListRows; ++i) {
    int k = top + i;
    program_.Colours(i == 0 ? c.bar : c.normal);
    program_.screen.Locate(4 + i, 66);
    // Entry does not check its range, so rows past the end print blanks, which also wipe the names
    // shown there before. With top at Count() one name and nine blank rows remain.
    program_.screen.Print(k <= table_.Count() ? SlotText(table_.Entry(k)) : SlotText(BlankSlot()));
  }
  program_.Colours(c.normal);
}

void CategoryPicker::Erase() {
  Screen& s = program_.screen;
  program_.Colours(program_.state.colours.normal);
  for (int row : {16, 17, 19, 20, 21}) {
    s.Locate(row, 1);
    s.Print(std::string(80, ' '));
  }
  for (int row = 3; row <= 14; ++row) {
    s.Locate(row, 65);
    s.Print(std::string(13, ' '));
  }
}

CategorySlot CategoryPicker::Pick(const IndexRecord& recipe, const CategorySlot& slot) {
  const ColourScheme& c = program_.state.colours;
  Screen& s = program_.screen;
  program_.Colours(c.normal);
  s.Locate(16, 1);
  s.Print("Recipe  : ");
  s.Print(recipe.RecipeTitle());
  s.Locate(17, 1);
  WritePieces(program_,
              {{"Category: " + std::string(SlotText(slot)) + " "},
               {"does not exist", true},
               {" on the category table."}},
              c.HighlightBlink());
  DrawFrame();
  // Keys typed while the run went on were meant for nothing on this screen.
  program_.terminal.DiscardTypedKeys();

  int top = 0;
  // Skipping and ESC leave this as it is, so the caller gets the slot back unchanged.
  CategorySlot result = slot;
  for (;;) {
    DrawList(top);
    std::string key = WaitForKey(program_);
    int index = KeyIndex(program_.state.keyTable, key);
    int count = table_.Count();
    if (index == key_index::kEsc) {
      // The rules hold the same options object and test this flag before each pick, so the
      // recipe's remaining slots are not asked about either.
      options_.searchReplace = false;
      break;
    }
    if (index == key_index::kBackspace || key_index::MovesBack(index)) {
      if (top > 0) --top;
    } else if (key_index::MovesOn(index)) {
      if (top < count) ++top;
    } else if (index == key_index::kPgUp) {
      top = top > 9 ? top - 10 : 0;
    } else if (index == key_index::kPgDn) {
      // Stops at the last entry: with 25 names, 12 goes to 22 and then to 25.
      top = top + 10 < count ? top + 10 : count;
    } else if (index == key_index::kHome) {
      DrawFrame();
      top = 0;
    } else if (index == key_index::kEnter) {
      // At 0 the bar is on the skip entry; nothing is learned, so the same text can be asked about
      // again.
      if (top > 0) {
        replaceList_.Append(slot, table_.Entry(top));
        result = table_.Entry(top);
      }
      break;
    } else if (index == key_index::kDel && key.size() == 2 && key[0] == '\0') {
      // The letter S has the code of Del; only the extended key deletes.
      replaceList_.Append(slot, BlankSlot());
      result = BlankSlot();
      break;
    }
  }
  Erase();
  return result;
}
