#include "recipe_index.h"

#include <algorithm>
#include <stdexcept>

#include "recipe_files.h"

namespace {

unsigned char SaltByte(int salt, size_t offset) {
  return static_cast<unsigned char>((salt * 37 + int(offset) * 11) % 253 + 1);
}

// The inverse of 37 modulo 253, so that a record's salt can be read back from its bytes.
constexpr int kInverse37 = 212;
static_assert(37 * kInverse37 % 253 == 1);

std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (i + 3 < text.size() && text[i + 1] == 'x') {
      out += char(std::stoi(std::string(text.substr(i + 2, 2)), nullptr, 16));
      i += 3;
    } else {
      throw std::runtime_error("a backslash without \\\\ or \\xNN: " + std::string(text));
    }
  }
  return out;
}

std::string Escape(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : bytes) {
    auto u = static_cast<unsigned char>(c);
    if (c == '\\')
      out += "\\\\";
    else if (u < 32 || u >= 127 || c == '\t' || c == '|')
      out += std::string("\\x") + kHex[u >> 4] + kHex[u & 15];
    else
      out += c;
  }
  return out;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

TestRecipe RecipeFromLine(std::string_view line) {
  std::vector<std::string_view> fields = Split(line, '\t');
  if (fields.size() > 3) throw std::runtime_error("more than three fields: " + std::string(line));
  TestRecipe recipe;
  recipe.title = Unescape(fields[0]);
  if (fields.size() > 1 && !fields[1].empty())
    for (std::string_view name : Split(fields[1], '|')) recipe.categories.push_back(Unescape(name));
  if (fields.size() > 2) {
    for (std::string_view option : Split(fields[2], ' ')) {
      if (option.empty()) continue;
      size_t equals = option.find('=');
      std::string name(option.substr(0, equals));
      if (equals == std::string_view::npos)
        throw std::runtime_error("an option without a value: " + name);
      int value = std::stoi(std::string(option.substr(equals + 1)));
      if (name == "mark")
        recipe.deletionMark = value;
      else if (name == "length")
        recipe.titleLength = value;
      else if (name == "salt")
        recipe.salt = value;
      else
        throw std::runtime_error("an unknown option: " + name);
    }
  }
  return recipe;
}

}  // namespace

std::string TestRecord(const TestRecipe& recipe, int salt) {
  IndexRecord r;
  for (size_t i = IndexRecord::kFieldsEnd; i < kIndexRecordSize; ++i)
    r.bytes[i] = SaltByte(salt, i);
  r.SetTitle(recipe.title);
  if (recipe.titleLength >= 0)
    r.bytes[IndexRecord::kTitleLengthOffset] = static_cast<unsigned char>(recipe.titleLength);
  else
    r.bytes[IndexRecord::kTitleLengthOffset] =
        static_cast<unsigned char>(std::min<size_t>(recipe.title.size(), kTitleWidth));
  for (int slot = 0; slot < kCategorySlots; ++slot)
    r.SetCategory(slot,
                  size_t(slot) < recipe.categories.size() ? recipe.categories[size_t(slot)] : "");
  r.SetDeletionMark(recipe.deletionMark);
  return std::string(reinterpret_cast<const char*>(r.bytes.data()), kIndexRecordSize);
}

std::string TestIndex(const std::vector<TestRecipe>& recipes, std::string_view after,
                      std::string_view header) {
  std::string bytes(kIndexRecordSize, '\0');
  bytes.replace(0, std::min(header.size(), kIndexRecordSize), header.substr(0, kIndexRecordSize));
  bytes.reserve(kIndexRecordSize * (recipes.size() + 1) + after.size());
  for (size_t i = 0; i < recipes.size(); ++i)
    bytes += TestRecord(recipes[i], recipes[i].salt >= 0 ? recipes[i].salt : int(i) + 2);
  bytes += after;
  return bytes;
}

std::string TestCategoryFile(const std::vector<std::string>& names) {
  std::string bytes;
  for (const std::string& name : names) {
    std::string record(kCategoryRecordSize, ' ');
    record[0] = char(std::min<size_t>(name.size(), kCategoryWidth));
    record.replace(1, std::min<size_t>(name.size(), kCategoryWidth),
                   name.substr(0, kCategoryWidth));
    bytes += record;
  }
  return bytes;
}

std::string IndexFromText(std::string_view text) {
  std::vector<TestRecipe> recipes;
  std::string header = "INDEX HEADER", after;
  std::vector<std::string_view> lines = Split(text, '\n');
  if (lines.back().empty()) lines.pop_back();  // the text's last line end
  for (std::string_view line : lines) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line[0] == '#') continue;
    if (line.substr(0, 8) == "@header ")
      header = Unescape(line.substr(8));
    else if (line.substr(0, 7) == "@after ")
      after = Unescape(line.substr(7));
    else
      recipes.push_back(RecipeFromLine(line));  // an empty line is a recipe without a title
  }
  return TestIndex(recipes, after, header);
}

std::string IndexAsText(std::string_view bytes) {
  std::string out;
  std::string_view head = bytes.substr(0, std::min(bytes.size(), kIndexRecordSize));
  out += "@header " + Escape(head.substr(0, head.find('\0'))) + "\n";
  size_t records = bytes.size() / kIndexRecordSize;
  for (size_t k = 2; k <= records; ++k) {
    IndexRecord r;
    std::copy_n(bytes.data() + (k - 1) * kIndexRecordSize, kIndexRecordSize, r.bytes.begin());
    std::string title(r.TitleText());
    title.erase(title.find_last_not_of(' ') + 1);
    out += Escape(title);
    std::string categories;
    for (int slot = 0; slot < kCategorySlots; ++slot) {
      if (slot > 0) categories += '|';
      categories += Escape(r.CategoryText(slot));
    }
    categories.erase(categories.find_last_not_of('|') + 1);
    std::string options;
    if (r.DeletionMark() != 0) options += " mark=" + std::to_string(r.DeletionMark() & 0xFFFF);
    if (r.TitleLength() != int(title.size()))
      options += " length=" + std::to_string(r.TitleLength());
    const size_t at = IndexRecord::kFieldsEnd;
    int salt = ((int(r.bytes[at]) - 1 - int(at) * 11) % 253 + 253) % 253 * kInverse37 % 253;
    bool salted = true;
    for (size_t i = at; i < kIndexRecordSize; ++i)
      salted = salted && r.bytes[i] == SaltByte(salt, i);
    if (!salted)
      options += " (other bytes after the fields)";
    else if (salt != int(k % 253))
      options += " salt=" + std::to_string(salt);
    if (!categories.empty() || !options.empty()) out += "\t" + categories;
    if (!options.empty()) out += "\t" + options.substr(1);
    out += "\n";
  }
  if (bytes.size() % kIndexRecordSize != 0)
    out += "@after " + Escape(bytes.substr(records * kIndexRecordSize)) + "\n";
  return out;
}
