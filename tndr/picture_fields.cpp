/*
 * Appends numbers to a line in fixed-width columns. The usual values are laid out from the right
 * by PutGrouped in a small buffer on the stack; a value outside a function's own range goes to
 * FormatPicture, so both ways have to give the same picture.
 */
#include "picture_fields.h"

#include <cmath>

#include "formats.h"

namespace {

// Writes n right-aligned into field (width columns), with a comma between groups of three.
void PutGrouped(char* field, int width, unsigned long long n) {
  char* end = field + width;
  int digits = 0;
  do {
    if (digits > 0 && digits % 3 == 0) *--end = ',';
    *--end = char('0' + n % 10);
    n /= 10;
    ++digits;
  } while (n > 0);
  while (end > field) *--end = ' ';
}

}  // namespace

void AppendNumberPicture(std::string& out, long long n) {
  if (n < 0 || n > 999999999999LL) {
    out += FormatPicture("##,###", double(n));
    return;
  }
  if (n <= 99999) {
    char field[6];
    PutGrouped(field, 6, static_cast<unsigned long long>(n));
    out.append(field, 6);
    return;
  }
  // Too wide for the picture: written whole after a "%".
  char field[16];
  // The largest value here, 999,999,999,999, takes 15 columns, so it fits with a blank to spare.
  PutGrouped(field, 16, static_cast<unsigned long long>(n));
  size_t first = 0;
  while (field[first] == ' ') ++first;
  out.push_back('%');
  out.append(field + first, 16 - first);
}

void AppendPercentPicture(std::string& out, double percent) {
  // A NaN fails both comparisons and becomes -1. 999.996 passes them but rounds to 100000
  // hundredths, which the next test sends to FormatPicture as well.
  long long hundredths = percent >= 0 && percent < 1000 ? std::llround(percent * 100) : -1;
  if (hundredths < 0 || hundredths > 99999) {
    out += FormatPicture("###.##%", percent);
    return;
  }
  char field[7];
  PutGrouped(field, 3, static_cast<unsigned long long>(hundredths / 100));
  field[3] = '.';
  field[4] = char('0' + hundredths / 10 % 10);
  field[5] = char('0' + hundredths % 10);
  field[6] = '%';
  out.append(field, 7);
}
