#pragma once

#include <cstddef>
#include <string_view>

// Lines of text handed over block by block, each block whole lines ended by CR LF.
class TextBlocks {
 public:
  virtual ~TextBlocks() = default;
  // The next block and the number of lines in it; false after the last. The text stays valid
  // until the next call.
  virtual bool Next(std::string_view& text, size_t& lines) = 0;
};
