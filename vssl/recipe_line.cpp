#include "recipe_line.h"

#include "formats.h"

namespace {

// "##,###" by hand: the lists may hold a line for every recipe of a large database. A number
// too wide for the six columns is written whole after a "%", as the picture does.
void AppendNumber(std::string& out, long long n) {
  if (n < 0) {
    out += FormatPicture("##,###", double(n));
    return;
  }
  char digits[32];
  int length = 0, grouped = 0;
  do {
    if (grouped == 3) {
      digits[length++] = ',';
      grouped = 0;
    }
    digits[length++] = char('0' + n % 10);
    n /= 10;
    ++grouped;
  } while (n > 0);
  if (length > 6)
    out += '%';
  else
    out.append(size_t(6 - length), ' ');
  for (int i = length - 1; i >= 0; --i) out += digits[i];
}

}  // namespace

void AppendRecipeLine(std::string& out, std::string_view title, long long recipeNumber,
                      std::string_view folder) {
  size_t start = out.size();
  out += title;
  BlankLineEnds(out, start);
  if (out.size() - start < 61) out.append(61 - (out.size() - start), ' ');
  AppendNumber(out, recipeNumber);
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
