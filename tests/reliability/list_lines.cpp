/*
 * Builds the lines a test expects in the recipe lists and takes written list lines apart again.
 * ListLineOf and ParseListLine both rely on ListNumber for the number field, so the parser accepts
 * the very form that the builder writes. The head builders return the lines above the first
 * recipe, and tests count on their lengths when they skip to the recipes. TextLines splits a whole
 * file into the lines that ParseListLine takes one by one.
 */
#include "list_lines.h"

namespace {

std::string Grouped(long long n) {
  std::string digits = std::to_string(n);
  // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567 and
  // then 1,234,567. Stopping at 0 keeps a comma from leading 999.
  for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(size_t(i), ",");
  return digits;
}

std::optional<ListLine> Refuse(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return std::nullopt;
}

}  // namespace

std::string ListLineOf(const std::string& title, long long number, const std::string& folder) {
  // 61 covers the title's 60 columns and the blank after them, so the number starts in column 62.
  std::string line = title;
  line.resize(61, ' ');
  return line + ListNumber(number) + " " + folder;
}

std::vector<std::string> CatHead(const std::string& answers) {
  const char* questions[] = {"Enable search/replace feature ?                      : <",
                             "Remove invalid categories from recipes ?             : <",
                             "Change subset categories ?                           : <",
                             "Remove dublicate categories within a recipe ?        : <",
                             "Add category None to recipes with no categories ?    : <"};
  std::vector<std::string> head;
  // Needs five answers. Two lines for each question and the three below make 13.
  for (size_t i = 0; i < 5; ++i)
    head.insert(head.end(), {questions[i] + answers.substr(i, 1) + ">", ""});
  head.insert(head.end(), {"", kListHeading, kListDashes});
  return head;
}

std::vector<std::string> NocatHead() {
  return {
      "      The following recipes contain no category:", "", "", kListHeading, kListDashes, ""};
}

std::vector<std::string> GmlwOptionLines(bool subsets) {
  return {"      Ignore special characters such as !@#$%^&*() ? : <N>",
          "",
          "      Ignore numerics such as 0123456789 ?           : <N>",
          "",
          std::string("      Include subset matches which start the same ?  : <") +
              (subsets ? "Y" : "N") + ">",
          "",
          "      Include recipes flagged for deletion ?         : <N>",
          ""};
}

std::vector<std::string> DupesHead(const std::string& method, bool subsets) {
  std::vector<std::string> head = {
      "Potential duplicate Meal-Master (tm) 8.0x recipes found using the " + method + " method",
      ""};
  for (const std::string& line : GmlwOptionLines(subsets)) head.push_back(line);
  head.insert(head.end(), {"", "", "Recipe Title" + std::string(49, ' ') + "Number Database",
                           "------------" + std::string(49, ' ') + "------ --------"});
  return head;
}

std::string ListNumber(long long n) {
  std::string text = Grouped(n);
  // 99,999 just fills the six columns; 100,000 takes seven and is written %100,000.
  return text.size() > 6 ? "%" + text : std::string(6 - text.size(), ' ') + text;
}

std::optional<ListLine> ParseListLine(std::string_view line, std::string* why) {
  // 60 title columns, a blank, six for the number and a blank; the folder may be empty.
  if (line.size() < 68) return Refuse(why, "shorter than 68 columns");
  for (char c : line)
    if (c == '\r' || c == '\n') return Refuse(why, "a line end inside the line");
  if (line[60] != ' ') return Refuse(why, "column 61 is not blank");
  ListLine parsed;
  parsed.title = std::string(line.substr(0, 60));
  size_t end = line[61] == '%' ? line.find(' ', 61) : 67;
  if (end == std::string_view::npos) return Refuse(why, "no blank after the number");
  std::string_view field = line.substr(61, end - 61);
  long long n = 0;
  bool digit = false;
  for (char c : field) {
    if (c >= '0' && c <= '9') {
      n = n * 10 + (c - '0');
      digit = true;
    }
  }
  if (!digit) return Refuse(why, "no number in columns 62 to 67");
  // The loop above skips commas and blanks, so writing the number anew is what catches bad
  // grouping or padding: 1234 without its comma is refused.
  if (field != ListNumber(n)) return Refuse(why, "number field \"" + std::string(field) + "\"");
  if (line[end] != ' ') return Refuse(why, "no blank after the number");
  parsed.number = n;
  parsed.folder = std::string(line.substr(end + 1));
  return parsed;
}

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      // Text that ends in CR LF leaves start at its size and adds no empty last line.
      if (start < text.size()) lines.push_back(text.substr(start) + "<no line end>");
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
}
