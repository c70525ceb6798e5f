/*
 * Copies bytes 32 to 126 unchanged and writes the others as four characters, so byte 10 becomes
 * \x0a.
 */
#include "printable_text.h"

std::string PrintableText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    if (c >= 32 && c < 127) {
      out += char(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}
