/*
 * Runs a table of curses input through CursesKeyString and compares each result with the expected
 * key string. The function flag tells KEY_ values from plain characters, and an empty string marks
 * input that gives no key.
 */
#include <gtest/gtest.h>
#include <ncursesw/curses.h>

#include "curses_terminal.h"

namespace {
// The null byte is built by count, since a "\0" literal would give an empty string and lose the
// prefix before the scan code.
std::string Ext(int scan) { return std::string(1, '\0') + char(scan); }
}  // namespace

TEST(CursesKeys, BecomeTheProgramsKeyStrings) {
  struct Case {
    bool function;
    unsigned code;
    std::string key;
  } cases[] = {
      {true, KEY_UP, Ext(72)},     {true, KEY_DOWN, Ext(80)},   {true, KEY_LEFT, Ext(75)},
      {true, KEY_RIGHT, Ext(77)},  {true, KEY_HOME, Ext(71)},   {true, KEY_END, Ext(79)},
      {true, KEY_PPAGE, Ext(73)},  {true, KEY_NPAGE, Ext(81)},  {true, KEY_IC, Ext(82)},
      {true, KEY_DC, Ext(83)},     {true, KEY_BTAB, Ext(15)},   {true, unsigned(KEY_F(1)), Ext(59)},
      {true, unsigned(KEY_F(5)), Ext(63)}, {true, unsigned(KEY_F(10)), Ext(68)},
      {true, unsigned(KEY_F(11)), ""},     {true, KEY_BACKSPACE, "\b"}, {true, KEY_ENTER, "\r"},
      {false, 127, "\b"},          {false, 8, "\b"},            {false, '\n', "\r"},
      {false, '\r', "\r"},         {false, 9, "\t"},            {false, 27, "\x1b"},
      {false, 'a', "a"},           {false, 0xE9, "\x82"},       {false, 0x4E2D, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CursesKeyString(c.function, c.code), c.key) << c.code;
}
