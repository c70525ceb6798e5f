#include "ascii_case.h"

#include <gtest/gtest.h>

#include <cstring>

// Eight bytes at once change as each would alone: every byte value, in every place of the word,
// beside neighbours that are letters, bytes above 127 and the bytes next to a and z.
TEST(AsciiCase, AWordIsUpperCasedAsItsBytes) {
  const unsigned char neighbours[] = {'a', 'z', 'A', '`', '{', 0x7F, 0x80, 0xE1, 0xFA, 0x00};
  for (int value = 0; value < 256; ++value)
    for (int place = 0; place < 8; ++place)
      for (unsigned char neighbour : neighbours) {
        unsigned char bytes[8], want[8];
        std::memset(bytes, neighbour, 8);
        bytes[place] = static_cast<unsigned char>(value);
        for (int i = 0; i < 8; ++i)
          want[i] = static_cast<unsigned char>(UpperAscii(char(bytes[i])));
        std::uint64_t word;
        std::memcpy(&word, bytes, 8);
        word = UpperAsciiWord(word);
        ASSERT_EQ(std::memcmp(&word, want, 8), 0) << value << " at " << place;
      }
}
