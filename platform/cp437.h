#pragma once

#include <cstdint>

// Code page 437, the screen's character set: every byte has a glyph (0..31 and 127 their
// pictures, 0 and 255 a blank), so no raw control byte ever reaches the terminal.
// The glyph of a byte, as a UTF-8 string.
const char* Cp437ToUtf8(std::uint8_t byte);
// The Unicode code point of a byte's glyph.
char32_t Cp437ToUnicode(std::uint8_t byte);
// The byte whose glyph is this code point, or -1 when code page 437 has none.
int UnicodeToCp437(char32_t codePoint);
