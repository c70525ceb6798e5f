/*
 * Checks three small building blocks with tables of inputs and exact results: the lookup of a key
 * in the key table, the text screen's cursor, wrapping and colours, and the number formats. The
 * formats are checked twice, first against fixed texts and then the faster special forms against
 * FormatPicture, so a change to FormatPicture's output has to be made in both.
 */
#include <gtest/gtest.h>

#include "formats.h"
#include "keys.h"
#include "screen.h"
#include "scripted_terminal.h"

TEST(KeyIndex, FirstMatchOfTheLastCharacterWins) {
  // Letters are compared without regard to case and only by the last character, so a plain key can
  // hit an extended one: "k" finds Left at 2, whose code ends in K, and ";" finds F1 at 11. For
  // the same reason Extended(27) counts as Esc. 35 means no match, also for an empty key.
  KeyTable t = SetupKeyTable();
  struct Case {
    std::string key;
    int index;
  } cases[] = {
      {keys::kEsc, 0},
      {keys::kBackspace, 1},
      {keys::kLeft, 2},
      {keys::kUp, 3},
      {"4", 4},
      {"8", 5},
      {keys::kTab, 6},
      {keys::kRight, 7},
      {keys::kDown, 8},
      {"6", 9},
      {"2", 10},
      {keys::F(1), 11},
      {keys::F(10), 20},
      {keys::kPgUp, 21},
      {keys::kPgDn, 22},
      {keys::kHome, 27},
      {keys::kEnd, 28},
      {"y", 29},
      {"N", 30},
      {keys::kEnter, 31},
      {keys::kShiftTab, 32},
      {keys::kIns, 33},
      {keys::kDel, 34},
      {"k", 2},
      {"K", 2},
      {";", 11},
      {"?", 15},
      {"c", 19},
      {"G", 27},
      {"O", 28},
      {"s", 34},
      {"x", 35},
      {"", 35},
      {keys::Extended(27), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyIndex(t, c.key), c.index) << int(c.key.back());
}

TEST(Screen, PrintsWithoutScrollingAndWrapsLikeAConsole) {
  Screen s;
  s.Locate(1, 78);
  s.Print("abcde");
  EXPECT_EQ(s.Text(1, 78, 3), "abc");
  EXPECT_EQ(s.Text(2, 1, 2), "de");
  // Two characters fit before the corner; the z has nowhere to go and is dropped, neither
  // scrolling the screen nor starting again at the top.
  s.Locate(25, 79);
  s.Print("xyz");
  EXPECT_EQ(s.Text(25, 79, 2), "xy");
  EXPECT_EQ(s.Text(1, 1, 1), " ");  // nothing scrolled
  s.Locate(3, 1);
  // The 80 characters already fill the row, so the line end must not move on a second time to row
  // 5.
  s.PrintLine(std::string(80, '-'));
  EXPECT_EQ(s.Row(), 4);  // a full row ends the line once
  EXPECT_EQ(s.Column(), 1);
  s.SetColours(14, 1);
  s.Cls();
  EXPECT_EQ(s.Cell(25, 80).background, 1);
  EXPECT_EQ(s.Cell(25, 80).foreground, 14);
  // What is too large comes back as a remainder: 40 - 32 = 8 and 9 - 8 = 1.
  s.SetColours(40, 9);  // out of range: wrapped
  EXPECT_EQ(s.Foreground(), 8);
  EXPECT_EQ(s.Background(), 1);
}

TEST(Formats, CountsGetThousandsCommas) {
  EXPECT_EQ(FormatCount(0), "0");
  EXPECT_EQ(FormatCount(100), "100");
  EXPECT_EQ(FormatCount(999), "999");
  EXPECT_EQ(FormatCount(1000), "1,000");
  EXPECT_EQ(FormatCount(1234567), "1,234,567");
  EXPECT_EQ(FormatCount(1000000), "1,000,000");
  EXPECT_EQ(FormatCount(12345678), "12,345,678");
}

TEST(Formats, PicturesRoundAlignAndOverflow) {
  // A number too wide for its picture is written in full after a % sign: 100000 needs seven
  // characters with its comma and "##,###" has six. A % at the end of a picture is plain text, as
  // are words and leading blanks.
  struct Case {
    const char* picture;
    double value;
    const char* text;
  } cases[] = {
      {"#,###,###", 1234, "    1,234"},
      {"#,###,###", 1234567, "1,234,567"},
      {"#,###,###", 0, "        0"},
      {"#,###,###", 10000000, "%10,000,000"},
      {"###.##%", 12.5, " 12.50%"},
      {"###.##%", 100, "100.00%"},
      {"###.##%", 200.0 / 3, " 66.67%"},
      {"###.##%", 0, "  0.00%"},
      {"##,###", 12, "    12"},
      {"##,###", 1234, " 1,234"},
      {"##,###", 99999, "99,999"},
      {"##,###", 100000, "%100,000"},
      {"Database File ##:", 7, "Database File  7:"},
      {"Database File ##:", 90, "Database File 90:"},
      {"##.## %) had their categories zapped.", 37.5, "37.50 %) had their categories zapped."},
      {"##.## %) had their categories zapped.", 100, "%100.00 %) had their categories zapped."},
      {"##.## %) are potential duplicates.", 0, " 0.00 %) are potential duplicates."},
      {"   ###.##%", 5, "     5.00%"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatPicture(c.picture, c.value), c.text) << c.picture;
}

TEST(Formats, HandWrittenPicturesWriteWhatTheGeneralPictureWrites) {
  for (long long n : {0LL, 1LL, 999LL, 1000LL, 12345LL, 99999LL, 100000LL, 1234567LL, 9999999LL,
                      10000000LL, 999999999999LL, -1LL}) {
    for (auto [width, picture] : {std::pair{6, "##,###"}, std::pair{9, "#,###,###"}}) {
      // The x shows that the text is added to what is there already. The values include the last
      // that fits each width and the first that does not, such as 99999 and 100000.
      std::string out = "x";
      AppendGroupedPicture(out, n, width);
      EXPECT_EQ(out, "x" + FormatPicture(picture, double(n))) << n << " " << picture;
    }
  }
  // Several values lie close to a rounding step. 999.994 stays within three digits, while 999.995
  // is at the edge of 1000.00, where the picture overflows; both functions must decide alike.
  for (double p : {0.0, 0.004, 0.005, 12.5, 33.333333, 66.666666, 99.995, 100.0, 999.994, 999.995,
                   1234.5, -1.0}) {
    std::string out;
    AppendPercentPicture(out, p);
    EXPECT_EQ(out, FormatPicture("###.##%", p)) << p;
  }
}
