/*
 * Builds index files for tests from recipes and converts them to and from a text form. Reading
 * goes from IndexFromText through RecipeFromLine to TestIndex, which lays out each record with
 * TestRecord. Writing goes the other way: IndexAsText has RecipeOfRecord work out a recipe for
 * each record and RecipeAsLine print it. Both directions rest on the salt bytes, a pattern
 * computed from a salt and an offset, which fills whatever the recipe does not set and can be
 * recognised again afterwards.
 */
#include "recipe_index.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "recipe_files.h"

namespace {

// For a salt of 0 or more the result lies between 1 and 253, so a salt byte is never zero and
// cannot be mistaken for zero filling. Salts that differ by 253 give the same bytes. Salt 2 at
// offset 0 gives 74 + 1 = 75.
unsigned char SaltByte(int salt, size_t offset) {
  return static_cast<unsigned char>((salt * 37 + int(offset) * 11) % 253 + 1);
}

// The inverse of 37 modulo 253, so that a salt can be read back from one of its bytes.
constexpr int kInverse37 = 212;
static_assert(37 * kInverse37 % 253 == 1);

// Undoes SaltByte: takes off the 1 and the offset's share, lifts a negative remainder into 0 to
// 252, then multiplies by the inverse. Byte 75 at offset 0 gives 74 * 212 % 253 = 2. A byte that
// is no salt byte still yields some number, so callers compare further bytes before relying on it.
int SaltOf(unsigned char byte, size_t offset) {
  return ((int(byte) - 1 - int(offset) * 11) % 253 + 253) % 253 * kInverse37 % 253;
}

// Whether bytes [from, to) of a record are salt's.
bool Salted(std::string_view record, size_t from, size_t to, int salt) {
  for (size_t i = from; i < to; ++i)
    if (static_cast<unsigned char>(record[i]) != SaltByte(salt, i)) return false;
  return true;
}

// The doubled backslash is tested before the hex form, so an escaped backslash followed by "x41"
// stays those characters instead of turning into "A". Exactly two hex digits are taken; whatever
// follows them is plain text.
std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (i + 3 < text.size() && text[i + 1] == 'x' &&
               std::isxdigit(static_cast<unsigned char>(text[i + 2])) &&
               std::isxdigit(static_cast<unsigned char>(text[i + 3]))) {
      out += char(std::stoi(std::string(text.substr(i + 2, 2)), nullptr, 16));
      i += 3;
    } else {
      throw std::runtime_error("a backslash without \\\\ or \\xNN in " + std::string(text));
    }
  }
  return out;
}

// Bytes as the text form writes them; also escapes a blank where one would end an option.
std::string Escape(std::string_view bytes, bool blanks = false) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : bytes) {
    // Unsigned, so that bytes from 128 up compare as large values and the shift below gives a
    // valid index into kHex.
    auto u = static_cast<unsigned char>(c);
    if (c == '\\')
      out += "\\\\";
    else if (u < 32 || u >= 127 || c == '\t' || c == '|' || (blanks && c == ' '))
      out += std::string("\\x") + kHex[u >> 4] + kHex[u & 15];
    else
      out += c;
  }
  return out;
}

// A title escaped so that its line is not read as a comment or an "@" line.
std::string EscapeTitle(std::string_view title) {
  // Only the first character matters to the line reader, so only that one gets the extra escape.
  // "#1" becomes "\x231", which reads back as "\x23" and then "1", because an escape ends after
  // two digits.
  std::string out = Escape(title);
  if (!out.empty() && (out[0] == '#' || out[0] == '@'))
    out = (out[0] == '#' ? "\\x23" : "\\x40") + out.substr(1);
  return out;
}

// Gives one part more than there are separators, so the result is never empty: an empty text gives
// one empty part. The parts are views into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

int Number(std::string_view text, std::string_view option) {
  std::string digits(text);
  size_t end = 0;
  int value = 0;
  try {
    // std::stoi stops quietly at the first character that does not fit, so end is compared with
    // the length below: "12x" stops at 2 of 3 and is refused. Its own exceptions, for no digits or
    // a value out of range, are logic errors; they become the runtime_error that IndexFromText
    // catches to add the line number.
    value = std::stoi(digits, &end);
  } catch (const std::logic_error&) {
    end = 0;
  }
  if (digits.empty() || end != digits.size())
    throw std::runtime_error("not a number: " + std::string(option));
  return value;
}

void ReadJunk(std::string_view fields, TestRecipe& recipe) {
  for (std::string_view field : Split(fields, ',')) {
    if (field == "title")
      recipe.junkTitle = true;
    else if (field == "slots")
      recipe.junkSlots = true;
    else
      throw std::runtime_error("junk of what: " + std::string(field) + " (title or slots)");
  }
}

TestRecipe RecipeFromLine(std::string_view line) {
  // Splitting comes before unescaping here and for the categories and options below, so a tab, "|"
  // or blank written as "\xNN" is data and not a separator.
  std::vector<std::string_view> fields = Split(line, '\t');
  if (fields.size() > 3) throw std::runtime_error("more than three fields");
  TestRecipe recipe;
  recipe.title = Unescape(fields[0]);
  if (fields.size() > 1 && !fields[1].empty())
    for (std::string_view name : Split(fields[1], '|')) recipe.categories.push_back(Unescape(name));
  if (fields.size() < 3) return recipe;
  for (std::string_view option : Split(fields[2], ' ')) {
    // Several blanks in a row leave empty parts between them, which are skipped.
    if (option.empty()) continue;
    size_t equals = option.find('=');
    std::string name(option.substr(0, equals));
    if (equals == std::string_view::npos)
      throw std::runtime_error("an option without a value: " + name);
    std::string_view value = option.substr(equals + 1);
    if (name == "mark") {
      recipe.deletionMark = Number(value, option);
    } else if (name == "length") {
      recipe.titleLength = Number(value, option);
    } else if (name == "salt") {
      recipe.salt = Number(value, option);
    } else if (name == "junk") {
      ReadJunk(value, recipe);
    } else if (name.rfind("raw@", 0) == 0) {
      int at = Number(std::string_view(name).substr(4), option);
      std::string bytes = Unescape(value);
      // Keeps the bytes inside the record: TestRecord puts them in with a string replace, which
      // would lengthen the record if they ran past its end.
      if (at < 0 || size_t(at) + bytes.size() > kIndexRecordSize)
        throw std::runtime_error("raw bytes outside the record's 634: " + std::string(option));
      recipe.raw.emplace_back(size_t(at), bytes);
    } else {
      throw std::runtime_error("an unknown option: " + name);
    }
  }
  return recipe;
}

std::string HeaderRecord(std::string_view text, int salt) {
  std::string bytes = salt >= 0 ? SaltRecord(salt) : std::string(kIndexRecordSize, '\0');
  // Replaces as many bytes as it inserts, so the record keeps its size; a text longer than the
  // record is cut.
  bytes.replace(0, std::min(text.size(), kIndexRecordSize), text.substr(0, kIndexRecordSize));
  return bytes;
}

// The header record in the text form: its text up to where only zeros or one salt's bytes
// follow, whichever is sooner.
std::string HeaderAsText(std::string_view head) {
  size_t zeros = head.find_last_not_of('\0') + 1;  // npos + 1 is 0: all zeros
  int salt = head.empty() ? 0 : SaltOf(static_cast<unsigned char>(head.back()), head.size() - 1);
  size_t salted = head.size();
  // The salt is guessed from the last byte and then checked backwards. With zero filling the very
  // first comparison fails, as no salt byte is zero, so salted stays at the full size and the
  // zeros form is chosen.
  while (salted > 0 && static_cast<unsigned char>(head[salted - 1]) == SaltByte(salt, salted - 1))
    --salted;
  if (salted < zeros)
    return "@header " + Escape(head.substr(0, salted)) + "\tsalt=" + std::to_string(salt) + "\n";
  return "@header " + Escape(head.substr(0, zeros)) + "\n";
}

// A record as the text form's reader would have it, as near as it can say it; the bytes that
// it cannot say go into raw options.
TestRecipe RecipeOfRecord(std::string_view bytes, int salt) {
  IndexRecord r;
  std::copy_n(bytes.data(), kIndexRecordSize, r.bytes.begin());
  TestRecipe recipe;
  recipe.salt = salt;
  // The title: blank-padded, or its length's bytes (else as few as may be) before junk.
  std::string_view field = r.TitleText();
  size_t blank = field.find_last_not_of(' ') + 1;
  size_t length = size_t(r.TitleLength());
  size_t junk = IndexRecord::kTitleOffset + kTitleWidth;
  // The length byte is believed only if it fits the field and salt bytes fill the rest. Otherwise
  // the start of the junk is found by walking back from the field's end while the bytes match the
  // salt.
  if (length > size_t(kTitleWidth) ||
      !Salted(bytes, IndexRecord::kTitleOffset + length, junk, salt)) {
    while (junk > IndexRecord::kTitleOffset &&
           static_cast<unsigned char>(bytes[junk - 1]) == SaltByte(salt, junk - 1))
      --junk;
    length = junk - IndexRecord::kTitleOffset;
  }
  // Something other than blanks beyond length means the rest is junk. "SOUP" padded with blanks
  // usually fails the salt test, length becomes the whole field, blank is 4, and the title is cut
  // at 4 without junk.
  recipe.junkTitle = length < blank;
  recipe.title = std::string(field.substr(0, recipe.junkTitle ? length : blank));
  // Set only when it differs from the length TestRecord would work out by itself.
  if (r.TitleLength() != int(recipe.title.size())) recipe.titleLength = r.TitleLength();
  // The slots: the names of those before the ones that are all junk.
  int named = kCategorySlots;
  while (named > 0 &&
         Salted(bytes, IndexRecord::CategoryOffset(named - 1),
                IndexRecord::CategoryOffset(named - 1) + IndexRecord::kCategorySlotSize, salt))
    --named;
  recipe.junkSlots = named < kCategorySlots;
  // Empty names between filled slots are kept, since a category's position in the list is its
  // slot.
  for (int slot = 0; slot < named; ++slot) recipe.categories.emplace_back(r.CategoryText(slot));
  if (!recipe.junkSlots)
    while (!recipe.categories.empty() && recipe.categories.back().empty())
      recipe.categories.pop_back();
  // One empty slot before junk has no text of its own ("" is no categories): it goes raw.
  if (recipe.junkSlots && recipe.categories == std::vector<std::string>{""})
    recipe.categories.clear();
  recipe.deletionMark = r.DeletionMark();
  // Whatever still differs, in runs.
  std::string made = TestRecord(recipe, salt);
  // The recipe has no raw entries yet, so made shows what the named fields and the salt alone
  // produce. Each run of differing bytes becomes one entry, which makes the rebuilt record equal
  // to the one read.
  for (size_t i = 0; i < kIndexRecordSize;) {
    if (made[i] == bytes[i]) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < kIndexRecordSize && made[end] != bytes[end]) ++end;
    recipe.raw.emplace_back(i, std::string(bytes.substr(i, end - i)));
    i = end;
  }
  return recipe;
}

std::string RecipeAsLine(const TestRecipe& recipe, size_t number) {
  std::string categories;
  for (size_t slot = 0; slot < recipe.categories.size(); ++slot)
    categories += (slot > 0 ? "|" : "") + Escape(recipe.categories[slot]);
  std::string options;
  if (recipe.deletionMark != 0) options += " mark=" + std::to_string(recipe.deletionMark);
  if (recipe.titleLength >= 0) options += " length=" + std::to_string(recipe.titleLength);
  // Left out when the reader would arrive at the same bytes from the record number. Record 255
  // with salt 2 needs no option, as 255 % 253 is 2.
  if (recipe.salt != int(number % 253)) options += " salt=" + std::to_string(recipe.salt);
  if (recipe.junkTitle || recipe.junkSlots)
    options += std::string(" junk=") + (recipe.junkTitle ? "title" : "") +
               (recipe.junkTitle && recipe.junkSlots ? "," : "") +
               (recipe.junkSlots ? "slots" : "");
  // Blanks are escaped here because the reader splits the options at blanks.
  for (const auto& [at, bytes] : recipe.raw)
    options += " raw@" + std::to_string(at) + "=" + Escape(bytes, true);
  std::string line = EscapeTitle(recipe.title);
  // The tab is written even without categories when options follow, as the reader takes options
  // from the third field only.
  if (!categories.empty() || !options.empty()) line += "\t" + categories;
  if (!options.empty()) line += "\t" + options.substr(1);
  return line + "\n";
}

}  // namespace

// Order matters: salt bytes cover the whole record first, the named fields overwrite their parts,
// and the raw bytes go in last so that they win over everything.
std::string TestRecord(const TestRecipe& recipe, int salt) {
  IndexRecord r;
  for (size_t i = 0; i < kIndexRecordSize; ++i) r.bytes[i] = SaltByte(salt, i);
  if (recipe.junkTitle) {
    // Only the title's own bytes are copied, cut to the field, so the salt bytes after them remain
    // as junk.
    std::string_view title = std::string_view(recipe.title).substr(0, size_t(kTitleWidth));
    std::copy(title.begin(), title.end(), r.bytes.begin() + IndexRecord::kTitleOffset);
  } else {
    r.SetTitle(recipe.title);
  }
  r.bytes[IndexRecord::kTitleLengthOffset] = static_cast<unsigned char>(
      recipe.titleLength >= 0 ? recipe.titleLength
                              : int(std::min<size_t>(recipe.title.size(), kTitleWidth)));
  // Slots without a category are blanked through SetCategory unless junkSlots leaves their salt
  // bytes standing. Categories beyond the last slot are ignored.
  for (int slot = 0; slot < kCategorySlots; ++slot) {
    if (size_t(slot) < recipe.categories.size())
      r.SetCategory(slot, recipe.categories[size_t(slot)]);
    else if (!recipe.junkSlots)
      r.SetCategory(slot, "");
  }
  r.SetDeletionMark(recipe.deletionMark);
  std::string bytes(reinterpret_cast<const char*>(r.bytes.data()), kIndexRecordSize);
  for (const auto& [at, raw] : recipe.raw) bytes.replace(at, raw.size(), raw);
  return bytes;
}

std::string TestIndex(const std::vector<TestRecipe>& recipes, std::string_view after,
                      std::string_view header, int headerSalt) {
  std::string bytes = HeaderRecord(header, headerSalt);
  bytes.reserve(kIndexRecordSize * (recipes.size() + 1) + after.size());
  // The first recipe is record 2, since the header is record 1; hence the default salt of i + 2.
  for (size_t i = 0; i < recipes.size(); ++i)
    bytes += TestRecord(recipes[i], recipes[i].salt >= 0 ? recipes[i].salt : int(i) + 2);
  bytes += after;
  return bytes;
}

std::string TestCategoryFile(const std::vector<std::string>& names) {
  std::string bytes;
  for (const std::string& name : names) {
    // One length byte, then the name, then blanks to the record's end. "SOUPS" gives the byte 5
    // followed by its letters; a name that is too long is cut, and its length byte with it.
    std::string record(kCategoryRecordSize, ' ');
    record[0] = char(std::min<size_t>(name.size(), kCategoryWidth));
    record.replace(1, std::min<size_t>(name.size(), kCategoryWidth),
                   name.substr(0, kCategoryWidth));
    bytes += record;
  }
  return bytes;
}

// Both names are cut or padded to the same width, so the comma and the full stop stand at fixed
// columns whatever the names are. An empty new name comes out as blanks.
std::string TestReplaceLine(const std::string& oldName, const std::string& newName) {
  std::string line = oldName.substr(0, kCategoryWidth);
  line.resize(kCategoryWidth, ' ');
  std::string second = newName.substr(0, kCategoryWidth);
  second.resize(kCategoryWidth, ' ');
  return line + "," + second + ".\r\n";
}

std::string SaltRecord(int salt) {
  std::string bytes(kIndexRecordSize, '\0');
  for (size_t i = 0; i < kIndexRecordSize; ++i) bytes[i] = char(SaltByte(salt, i));
  return bytes;
}

std::string IndexFromText(std::string_view text) {
  std::vector<TestRecipe> recipes;
  // These match the defaults of TestIndex, so a text without an "@header" line gives the same
  // header as a call without one.
  std::string header = "INDEX HEADER", after;
  int headerSalt = -1;
  std::vector<std::string_view> lines = Split(text, '\n');
  if (lines.back().empty()) lines.pop_back();  // the text's last line end
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string_view line = lines[n];
    // Accepts texts with CR LF line ends; otherwise the CR would end up in the line's last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    try {
      if (!line.empty() && line[0] == '#') continue;
      if (line.substr(0, 8) == "@header ") {
        std::vector<std::string_view> parts = Split(line.substr(8), '\t');
        header = Unescape(parts[0]);
        if (parts.size() > 2 || (parts.size() == 2 && parts[1].substr(0, 5) != "salt="))
          throw std::runtime_error("a header is its text, then after a tab salt=N if any");
        if (parts.size() == 2) headerSalt = Number(parts[1].substr(5), parts[1]);
      } else if (line.substr(0, 7) == "@after ") {
        // Only remembered here and appended after all records, so the line may stand anywhere in
        // the text.
        after = Unescape(line.substr(7));
      } else if (!line.empty() && line[0] == '@') {
        throw std::runtime_error("only @header and @after lines begin with @");
      } else {
        recipes.push_back(RecipeFromLine(line));  // an empty line is a recipe without a title
      }
    } catch (const std::runtime_error& error) {
      // Counts every line of the text from 1, comments included, so the number matches what an
      // editor shows.
      throw std::runtime_error("line " + std::to_string(n + 1) + ": " + error.what());
    }
  }
  return TestIndex(recipes, after, header, headerSalt);
}

std::string IndexAsText(std::string_view bytes) {
  std::string out = HeaderAsText(bytes.substr(0, std::min(bytes.size(), kIndexRecordSize)));
  size_t records = bytes.size() / kIndexRecordSize;
  // Record k starts at (k - 1) * 634, so record 2 is at 634, just after the header.
  for (size_t k = 2; k <= records; ++k) {
    std::string_view record = bytes.substr((k - 1) * kIndexRecordSize, kIndexRecordSize);
    // The salt is read back from the first byte after the named fields, where TestRecord leaves a
    // salt byte unless raw bytes cover it. If it was covered, the guess is off and the differences
    // end up as raw options.
    const size_t at = IndexRecord::kFieldsEnd;
    out +=
        RecipeAsLine(RecipeOfRecord(record, SaltOf(static_cast<unsigned char>(record[at]), at)), k);
  }
  // Bytes that do not fill a record: 1300 bytes are two records and 32 bytes for this line.
  if (bytes.size() % kIndexRecordSize != 0)
    out += "@after " + Escape(bytes.substr(records * kIndexRecordSize)) + "\n";
  return out;
}
