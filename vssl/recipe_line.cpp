#include "recipe_line.h"

#include "formats.h"

namespace {

// "##,###" by hand: the lists may hold a line for every recipe of a large database.
void AppendNumber(std::string& out, long long n) {
  if (n < 0 || n > 99999) {
    out += FormatPicture("##,###", double(n));
    return;
  }
  char field[6] = {' ', ' ', ' ', ' ', ' ', ' '};
  int position = 5;
  int digits = 0;
  do {
    if (digits == 3) field[position--] = ',';
    field[position--] = char('0' + n % 10);
    n /= 10;
    ++digits;
  } while (n > 0);
  out.append(field, 6);
}

}  // namespace

void AppendRecipeLine(std::string& out, std::string_view title, long long recipeNumber,
                      std::string_view folder) {
  size_t start = out.size();
  out += title;
  if (out.size() - start < 61) out.append(61 - (out.size() - start), ' ');
  AppendNumber(out, recipeNumber);
  out += ' ';
  out += folder;
}

std::string RecipeListHeading(bool dashes) {
  std::string line = dashes ? "-----" : "Title";
  line.resize(61, ' ');
  line += dashes ? "------" : "Number";
  line += ' ';
  line += dashes ? "--------" : "Database";
  return line;
}
