/*
 * Builds index bytes from a copied recipe list with junkTitle set throughout.
 */
#include "recipe_data.h"

namespace reliability {

std::string IndexBytes(std::vector<TestRecipe> recipes) {
  for (TestRecipe& recipe : recipes) recipe.junkTitle = true;
  return TestIndex(recipes, {}, "\x13INDEX HEADER RECORD", 0);
}

}  // namespace reliability
