/*
 * Builds report lines by appending to the caller's string, leaving the text already in it
 * untouched.
 */
#include "recipe_line.h"

#include "formats.h"

void AppendRecipeLine(std::string& out, std::string_view title, long long recipeNumber,
                      std::string_view folder) {
  size_t start = out.size();
  out += title;
  BlankLineEnds(out, start);
  // A 10-character title gets 51 blanks; one longer than 61 is not cut, so its number starts
  // further right.
  if (out.size() - start < 61) out.append(61 - (out.size() - start), ' ');
  AppendGroupedPicture(out, recipeNumber, 6);
  out += ' ';
  out += folder;
}

void BlankLineEnds(std::string& text, size_t from) {
  for (size_t i = from; i < text.size(); ++i)
    if (text[i] == '\r' || text[i] == '\n') text[i] = ' ';
}

std::string RecipeListHeading(bool dashes) {
  std::string line = dashes ? "-----" : "Title";
  line.resize(61, ' ');
  line += dashes ? "------" : "Number";
  line += ' ';
  line += dashes ? "--------" : "Database";
  return line;
}
