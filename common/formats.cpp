#include "formats.h"

#include <cmath>
#include <cstdint>

namespace {

std::string GroupThousands(std::string digits) {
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
  auto scaled = std::uint64_t(std::llround(std::fabs(value) * scale));
  auto whole = scaled / std::uint64_t(scale);
  std::string number = std::to_string(whole);
  if (commas) number = GroupThousands(number);
  if (decimals > 0) {
    std::string fraction = std::to_string(scaled % std::uint64_t(scale));
    number += "." + std::string(size_t(decimals) - fraction.size(), '0') + fraction;
  }
  if (negative && scaled != 0) number = "-" + number;
  if (number.size() > field.size()) number = "%" + number;
  else number = std::string(field.size() - number.size(), ' ') + number;
  return std::string(picture.substr(0, start)) + number + std::string(picture.substr(end));
}
