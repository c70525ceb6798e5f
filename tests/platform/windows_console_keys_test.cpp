/*
 * Feeds a table of Windows key events to ConsoleKeyString and checks the resulting key strings.
 * They take three forms: a null byte plus scan code for extended keys, a single byte for
 * characters, and an empty string for events that give no key. The virtual key settles arrows and
 * function keys, while typed text follows the character, as with keypad 4.
 */
#include <gtest/gtest.h>

#include "windows_console_terminal.h"

namespace {
// The count constructor supplies the leading null byte, which a "\0" literal would drop.
std::string Ext(int scan) {
  return std::string(1, '\0') + char(scan);
}
}  // namespace

// Key events as the console reports them (virtual key, character, modifier bits).
TEST(ConsoleKeys, BecomeTheProgramsKeyStrings) {
  using namespace console_modifier;
  struct Case {
    ConsoleKey key;
    std::string expected;
  } cases[] = {
      {{0x26, 0, 0}, Ext(72)},         {{0x28, 0, 0}, Ext(80)},
      {{0x25, 0, 0}, Ext(75)},         {{0x27, 0, 0}, Ext(77)},
      {{0x24, 0, 0}, Ext(71)},         {{0x23, 0, 0}, Ext(79)},
      {{0x21, 0, 0}, Ext(73)},         {{0x22, 0, 0}, Ext(81)},
      {{0x2D, 0, 0}, Ext(82)},         {{0x2E, 0, 0}, Ext(83)},
      {{0x70, 0, 0}, Ext(59)},         {{0x74, 0, 0}, Ext(63)},
      {{0x79, 0, 0}, Ext(68)},         {{0x7A, 0, 0}, ""},  // F11: no DOS key
      {{0x25, 0, kLeftCtrl}, Ext(75)},                      // a modified arrow is the arrow
      {{0x09, 9, kShift}, Ext(15)},    {{0x09, 9, 0}, "\t"},
      {{0x0D, 13, 0}, "\r"},           {{0x0D, 10, kLeftCtrl}, "\r"},  // the keypad's Enter
      {{0x1B, 0, 0}, "\x1b"},          {{0x08, 8, 0}, "\b"},
      {{0x08, 127, kLeftCtrl}, "\b"},  {{0x41, 'a', 0}, "a"},
      {{0x41, 'A', kShift}, "A"},      {{0x64, '4', 0}, "4"},  // keypad 4 with NumLock
      {{0x58, 'x', kLeftAlt}, ""},     {{0xDC, '\\', kRightAlt | kLeftCtrl}, "\\"},  // AltGr
      {{0x43, 3, kLeftCtrl}, "\x03"},  {{0xDE, u'\u00E9', 0}, "\x82"},
      {{0x41, u'\u4E2D', 0}, ""},      {{0x10, 0, kShift}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConsoleKeyString(c.key), c.expected)
        << "vk " << c.key.virtualKey << " char " << int(c.key.character);
}
