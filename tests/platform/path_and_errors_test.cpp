/*
 * Checks four lookups the rest of the program leans on: splitting a DOS or POSIX style path,
 * refusing drive letters, turning errno values into numbered errors, and mapping characters
 * between code page 437 and Unicode. Each test calls one or two plain functions with fixed inputs
 * and shares no state with the others, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "cp437.h"
#include "dos_path.h"
#include "error_codes.h"
#include "file_system.h"

TEST(DosPath, SplitsOnBothSeparatorsAndKnowsTheRoot) {
  struct Case {
    const char* text;
    bool absolute;
    // Components keep their case and lose empty pieces: "/home\\me//MM" gives home, me, MM, with
    // nothing for the doubled slash. Dots stay as components, unresolved.
    std::vector<std::string> components;
  } cases[] = {
      {".\\", false, {"."}},
      {"./", false, {"."}},
      {"MM\\DB1\\", false, {"MM", "DB1"}},
      {"\\MM\\", true, {"MM"}},
      {"/HOME/ME/MM/", true, {"HOME", "ME", "MM"}},
      {"/home\\me//MM", true, {"home", "me", "MM"}},
      {"", false, {}},
      {"..\\MM\\", false, {"..", "MM"}},
  };
  for (const Case& c : cases) {
    DosPath p = ParseDosPath(c.text);
    EXPECT_EQ(p.absolute, c.absolute) << c.text;
    EXPECT_EQ(p.components, c.components) << c.text;
  }
}

TEST(DosPath, DriveLetterIsDeviceUnavailable) {
  for (const char* text : {"C:\\MM\\", "c:", "D:INDEX.MME"}) {
    try {
      ParseDosPath(text);
      // Reached only when the parser returns normally, so a missing throw fails the test.
      ADD_FAILURE() << text;
    } catch (const TrappedError& e) {
      EXPECT_EQ(e.code, 68) << text;
    }
  }
}

TEST(ErrorCodes, ErrnoMapsToMessageTableCodes) {
  struct Case {
    int error;
    bool folderMissing;
    int code;
  } cases[] = {
      {ENOENT, false, 53}, {ENOENT, true, 76},  {ENOTDIR, false, 76},      {EACCES, false, 70},
      {EPERM, false, 70},  {EROFS, false, 70},  {ENOSPC, false, 61},       {EIO, false, 57},
      {EMFILE, false, 67}, {ENFILE, false, 67}, {ENAMETOOLONG, false, 64}, {EISDIR, false, 75},
      {EEXIST, false, 58}, {EXDEV, false, 74},  {EBUSY, false, 75},        {EFBIG, false, 61}};
  // Only ENOENT is tried with both flags: 53 while the folder exists, 76 when the folder itself is
  // missing.
  for (const Case& c : cases) EXPECT_EQ(ErrorCodeForErrno(c.error, c.folderMissing), c.code);
#ifdef EDQUOT
  EXPECT_EQ(ErrorCodeForErrno(EDQUOT), 61);
#endif
}

TEST(Cp437, ControlBytesAndBoxCharactersHaveGlyphs) {
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
  EXPECT_EQ(Cp437ToUnicode(1), U'\u263A');
  EXPECT_EQ(Cp437ToUnicode(7), U'\u2022');
  EXPECT_EQ(Cp437ToUnicode(10), U'\u25D9');
  EXPECT_EQ(Cp437ToUnicode(13), U'\u266A');
  EXPECT_EQ(Cp437ToUnicode(27), U'\u2190');
  EXPECT_EQ(Cp437ToUnicode(31), U'\u25BC');
  EXPECT_EQ(Cp437ToUnicode(127), U'\u2302');
  EXPECT_EQ(Cp437ToUnicode(130), U'\u00E9');
  const std::pair<int, char32_t> boxes[] = {{218, U'\u250C'}, {196, U'\u2500'}, {191, U'\u2510'},
                                            {179, U'\u2502'}, {192, U'\u2514'}, {217, U'\u2518'},
                                            {201, U'\u2554'}, {205, U'\u2550'}, {187, U'\u2557'},
                                            {186, U'\u2551'}, {200, U'\u255A'}, {188, U'\u255D'}};
  for (auto [byte, glyph] : boxes) EXPECT_EQ(Cp437ToUnicode(std::uint8_t(byte)), glyph) << byte;
  // A space is 32, so this proves no control byte comes back as a control character, including
  // those not listed above.
  for (int b = 0; b < 32; ++b) EXPECT_GE(Cp437ToUnicode(std::uint8_t(b)), 32u) << b;
  EXPECT_STREQ(Cp437ToUtf8(205), "\u2550");
}

TEST(Cp437, TypedCharactersMapBack) {
  EXPECT_EQ(UnicodeToCp437(U'a'), 'a');
  EXPECT_EQ(UnicodeToCp437(U'\u00E9'), 130);
  EXPECT_EQ(UnicodeToCp437(U'\u00C7'), 128);
  EXPECT_EQ(UnicodeToCp437(U'\u4E2D'), -1);
}
