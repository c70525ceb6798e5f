#pragma once

#include <cstddef>

// A CR or LF of a title or category cannot stand inside a line of a text file (a work file, a
// report, a list): it would split the line. Each becomes a blank, wherever such a text goes into
// a line.
constexpr char LineEndAsBlank(char c) {
  return c == '\r' || c == '\n' ? ' ' : c;
}
inline void BlankLineEnds(char* text, size_t size) {
  for (size_t i = 0; i < size; ++i) text[i] = LineEndAsBlank(text[i]);
}
