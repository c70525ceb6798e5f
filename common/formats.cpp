/*
 * Turns numbers into text in two ways: FormatPicture interprets any picture, and the Write
 * functions produce two fixed pictures digit by digit. The Write functions hand the values their
 * short way does not cover to FormatPicture, so a change to its rounding or overflow rules must be
 * made in both. The Append functions wrap them with a local buffer.
 */
#include "formats.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

std::string GroupThousands(std::string digits) {
  // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567 and
  // then 1,234,567.
  for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(size_t(i), ",");
  return digits;
}

}  // namespace

std::string FormatCount(long long n) {
  if (n < 0) return "-" + FormatCount(-n);
  return GroupThousands(std::to_string(n));
}

std::string FormatPicture(std::string_view picture, double value) {
  size_t start = picture.find('#');
  if (start == std::string_view::npos) return std::string(picture);
  size_t end = start;
  // A point belongs to the number only when a "#" follows it; otherwise it is copied as text.
  while (end < picture.size() &&
         (picture[end] == '#' || picture[end] == ',' ||
          (picture[end] == '.' && end + 1 < picture.size() && picture[end + 1] == '#')))
    ++end;
  std::string_view field = picture.substr(start, end - start);
  size_t point = field.find('.');
  int decimals = point == std::string_view::npos ? 0 : int(field.size() - point - 1);
  bool commas = field.find(',') != std::string_view::npos;

  double scale = std::pow(10.0, decimals);
  bool negative = value < 0;
  // Rounding comes before the split, so a carry reaches the whole part: 9.996 with two decimals
  // becomes 1000, then 10 and 00.
  auto scaled = std::uint64_t(std::llround(std::fabs(value) * scale));
  auto whole = scaled / std::uint64_t(scale);
  std::string number = std::to_string(whole);
  if (commas) number = GroupThousands(number);
  if (decimals > 0) {
    std::string fraction = std::to_string(scaled % std::uint64_t(scale));
    // The remainder has lost its leading zeros: 5 hundredths must read "05".
    number += "." + std::string(size_t(decimals) - fraction.size(), '0') + fraction;
  }
  // A negative value that rounds to zero gets no minus sign.
  if (negative && scaled != 0) number = "-" + number;
  if (number.size() > field.size())
    number = "%" + number;
  else
    number = std::string(field.size() - number.size(), ' ') + number;
  return std::string(picture.substr(0, start)) + number + std::string(picture.substr(end));
}

namespace {

// The picture of width columns with a comma before every third digit from the right.
std::string GroupedPicture(int width) {
  std::string picture;
  for (int fromRight = width; fromRight >= 1; --fromRight)
    picture += fromRight % 4 == 0 ? ',' : '#';
  return picture;
}

// No null byte is added; the returned end is the only mark of the length.
char* WriteText(char* out, const std::string& text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

}  // namespace

char* WriteGroupedPicture(char* out, long long n, int width) {
  if (n < 0) return WriteText(out, FormatPicture(GroupedPicture(width), double(n)));
  // The digits are gathered last one first and copied out backwards. The largest value has 19
  // digits and 6 commas, which fit.
  char digits[32];
  int length = 0;
  auto rest = static_cast<unsigned long long>(n);
  do {
    if (length % 4 == 3) digits[length++] = ',';
    digits[length++] = char('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (length > width) {
    *out++ = '%';
  } else {
    std::memset(out, ' ', size_t(width - length));
    out += width - length;
  }
  while (length > 0) *out++ = digits[--length];
  return out;
}

char* WritePercentPicture(char* out, double percent) {
  // Going through whole hundredths, 7.256 becomes 726 and prints as "  7.26%". A value such as
  // 999.996 rounds to 100000, too wide for the picture, and takes the slow way.
  long long hundredths = percent >= 0 && percent < 1000 ? std::llround(percent * 100) : -1;
  if (hundredths < 0 || hundredths > 99999)
    return WriteText(out, FormatPicture("###.##%", percent));
  out = WriteGroupedPicture(out, hundredths / 100, 3);
  *out++ = '.';
  *out++ = char('0' + hundredths / 10 % 10);
  *out++ = char('0' + hundredths % 10);
  *out++ = '%';
  return out;
}

void AppendGroupedPicture(std::string& out, long long n, int width) {
  // The width asked for must not exceed these 32 bytes.
  char field[32];
  out.append(field, size_t(WriteGroupedPicture(field, n, width) - field));
}

void AppendPercentPicture(std::string& out, double percent) {
  char field[32];
  out.append(field, size_t(WritePercentPicture(field, percent) - field));
}
