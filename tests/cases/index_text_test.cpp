// The text form of indexes that the cases are written in: it reads back every byte it shows,
// and says plainly what it cannot read.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "recipe_files.h"
#include "recipe_index.h"

namespace {

// Overwrites with.size() bytes from position at and leaves the rest where it was, so a patched
// record keeps its length as long as the patch ends inside it. The bytes are taken by value, so
// one record can serve for several patches.
std::string Replaced(std::string bytes, size_t at, std::string_view with) {
  return bytes.replace(at, with.size(), with);
}

TEST(IndexText, ReadsBackWhatItShowsOfOddRecords) {
  const std::string record = TestRecord({"Stew", {"Beef"}}, 7);
  // The string literals that begin with a hex escape are split in two because the escape takes in
  // every hex digit after it: "\x05cut" would read the c as part of the number. The strings with a
  // NUL inside are built with an explicit length, or they would end at it.
  const std::vector<std::string> indexes = {
      TestIndex({{"Stew", {"Beef", "", "Soups"}, -130},
                 {"#1 Soup"},
                 {"@home"},
                 {"  Chili ", {}, 0, 9, 400},
                 {""},
                 {std::string(60, 'x'), {std::string(11, 'y')}, 30000, 200}}),
      TestIndex({{.title = "Zucchini  Soup", .junkTitle = true, .junkSlots = true},
                 {.title = "apple pie", .categories = {"Pies"}, .junkSlots = true},
                 {.title = "Stew", .categories = {"", "Beef"}, .junkTitle = true},
                 {.title = "", .junkTitle = true, .junkSlots = true}},
                "\x05"
                "cut",
                "\x0D"
                "HEADER RECORD",
                999),
      TestIndex({}, {}, std::string("A\0B\tC|D\\", 8)),
      // An empty slot before junk, a blank after a junk title, a tail of zeros, fields that
      // the reader has no words for.
      TestIndex({}, {}, "") + Replaced(record, 61, std::string("\0           ", 12)) +
          Replaced(record, 5, std::string(" ")) +
          Replaced(record, IndexRecord::kFieldsEnd, std::string(100, '\0')) +
          Replaced(record, 62,
                   "\x09"
                   "Be f\xff"),
  };
  for (const std::string& bytes : indexes) {
    std::string text = IndexAsText(bytes);
    // Compared inside EXPECT_TRUE so that a failure prints the readable text form and not two long
    // runs of binary bytes.
    EXPECT_TRUE(IndexFromText(text) == bytes) << text;
  }
}

TEST(IndexText, ReadsBackAnyBytesAtAll) {
  std::mt19937 random(13);
  std::string bytes;
  // The seed is fixed, so a failing round comes back on the next run. 3 * 634 + 50 makes 1952
  // bytes for the rounds to cut from.
  for (int n = 0; n < 3 * 634 + 50; ++n) bytes += char(random() % 256);
  for (int round = 0; round < 200; ++round) {
    // Blank out or salt some fields so that every branch of the form is taken.
    std::string index =
        TestIndex({{.title = "A", .junkTitle = round % 2 == 0, .junkSlots = round % 3 == 0}}, {},
                  "", round % 5) +
        bytes.substr(size_t(round) * 7, 634 + size_t(round % 3));
    // Position 0 is left alone: the sum runs from 1 to size - 1. Before this, the random piece is
    // 634 to 636 bytes long, and from round 189 on it is cut shorter by the end of the 1952 bytes.
    for (int k = 0; k < 20; ++k) index[1 + random() % (index.size() - 1)] = char(random() % 256);
    std::string text = IndexAsText(index);
    ASSERT_TRUE(IndexFromText(text) == index) << text;
  }
}

TEST(IndexText, JunkIsTheRecordsOwnAndStopsAtTheTitle) {
  std::string plain = IndexFromText("Stew\n");
  std::string junk = IndexFromText("Stew\t\tjunk=title,slots\n");
  std::string moved = IndexFromText("Stew\t\tjunk=title,slots salt=3\n");
  ASSERT_EQ(junk.size(), 2 * kIndexRecordSize);
  // The text has no @header line, yet a first record comes before Stew, so its record starts one
  // record size in. There the title's length is at 0, its letters at 1 to 4, the rest of the title
  // field at 5 to 60 and the slots at 61 to 120.
  const size_t r = kIndexRecordSize;
  EXPECT_EQ(junk.substr(r, 5), "\x04Stew");
  EXPECT_NE(junk.substr(r + 5, 56), std::string(56, ' '));
  EXPECT_EQ(junk.substr(r + 121), plain.substr(r + 121));  // the mark and the tail
  for (size_t i = 5; i < 121; ++i) EXPECT_NE(junk[r + i], moved[r + i]) << i;
}

TEST(IndexText, SaysWhichLineItCannotRead) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"Stew\n\t\tmark\n", "line 2: an option without a value: mark"},
      {"Stew\t\tmark=x1\n", "line 1: not a number: mark=x1"},
      {"Stew\t\tlength=4a\n", "line 1: not a number: length=4a"},
      {"Stew\t\tcolour=red\n", "line 1: an unknown option: colour"},
      {"Stew\t\tjunk=title,mark\n", "line 1: junk of what: mark (title or slots)"},
      {"Stew\t\traw@633=\\x01\\x02\n", "line 1: raw bytes outside the record's 634: raw@633="},
      {"Stew\t\traw@x=1\n", "line 1: not a number: raw@x=1"},
      {"# a comment\nSt\\ew\n", "line 2: a backslash without \\\\ or \\xNN in St\\ew"},
      {"Stew\tBeef\t\tmore\n", "line 1: more than three fields"},
      {"@heder Soups\n", "line 1: only @header and @after lines begin with @"},
      {"@header Soups\tsalted\n", "line 1: a header is its text, then after a tab salt=N"},
  };
  for (const auto& c : cases) {
    try {
      IndexFromText(c.text);
      ADD_FAILURE() << "read: " << c.text;
    } catch (const std::runtime_error& error) {
      // Only the start of the message is compared, so a case need not spell out what follows.
      // Exceptions of other types are not caught here and fail the test.
      EXPECT_EQ(std::string(error.what()).substr(0, std::string(c.message).size()), c.message);
    }
  }
}

}  // namespace
