/*
 * Feeds terminal bytes to an InputDecoder and checks which keys the programs would see. Time is a
 * plain number of seconds passed to Feed and Expire, so the tests decide how long a silence lasts
 * and never wait. Bytes that could still grow into a longer sequence stay inside the decoder until
 * more input or Expire settles them; finished keys queue up for TakeKey. LearnTerminalType adds
 * what one terminal type's terminfo entry says, and the big table is run once for each type on top
 * of that.
 */
#include "input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal.h"
#include "terminfo_keys.h"

namespace {

using namespace keys;

constexpr double kDelay = 0.025;
const std::string kNothing;

// Empties the queue in order. Bytes still waiting for the rest of their sequence are not keys yet
// and stay in the decoder.
std::vector<std::string> Taken(InputDecoder& decoder) {
  std::vector<std::string> out;
  while (decoder.HasKey()) out.push_back(decoder.TakeKey());
  return out;
}

struct Sequence {
  const char* what;
  std::string bytes;
  std::string key;  // kNothing: the sequence does nothing
};

// What every terminal type below sends for these keys, or could send (a terminal's settings
// choose among the families), and what the programs must see.
const std::vector<Sequence> kFamilies = {
    {"keypad 2", "\x1bOr", "2"},
    {"keypad 4", "\x1bOt", "4"},
    {"keypad 6", "\x1bOv", "6"},
    {"keypad 8", "\x1bOx", "8"},
    {"keypad 0", "\x1bOp", "0"},
    {"keypad 9", "\x1bOy", "9"},
    {"keypad *", "\x1bOj", "*"},
    {"keypad +", "\x1bOk", "+"},
    {"keypad ,", "\x1bOl", ","},
    {"keypad -", "\x1bOm", "-"},
    {"keypad .", "\x1bOn", "."},
    {"keypad /", "\x1bOo", "/"},
    {"keypad Enter", "\x1bOM", kEnter},
    {"keypad 5 without NumLock", "\x1bOE", kNothing},
    {"keypad 5 without NumLock, normal mode", "\x1b[E", kNothing},
    {"Up", "\x1b[A", kUp},
    {"Down, application mode", "\x1bOB", kDown},
    {"Right", "\x1b[C", kRight},
    {"Left, application mode", "\x1bOD", kLeft},
    {"Shift-Up", "\x1b[1;2A", kUp},
    {"Ctrl-Left", "\x1b[1;5D", kLeft},
    {"Ctrl-Alt-Right", "\x1b[1;7C", kRight},
    {"Ctrl-Left, old form", "\x1b[5D", kLeft},
    {"rxvt Shift-Down", "\x1b[b", kDown},
    {"rxvt Ctrl-Left", "\x1bOd", kLeft},
    {"Home", "\x1b[H", kHome},
    {"End", "\x1b[F", kEnd},
    {"Home, application mode", "\x1bOH", kHome},
    {"End, application mode", "\x1bOF", kEnd},
    {"Ctrl-Home", "\x1b[1;5H", kHome},
    {"Home, vt220", "\x1b[1~", kHome},
    {"End, vt220", "\x1b[4~", kEnd},
    {"Home, rxvt", "\x1b[7~", kHome},
    {"End, rxvt", "\x1b[8~", kEnd},
    {"rxvt Ctrl-Home", "\x1b[7^", kHome},
    {"rxvt Shift-End", "\x1b[8$", kEnd},
    {"Ins", "\x1b[2~", kIns},
    {"Del", "\x1b[3~", kDel},
    {"Shift-Del", "\x1b[3;2~", kDel},
    {"PgUp", "\x1b[5~", kPgUp},
    {"Ctrl-PgDn", "\x1b[6;5~", kPgDn},
    {"Shift-TAB", "\x1b[Z", kShiftTab},
    {"F1", "\x1bOP", F(1)},
    {"F4", "\x1bOS", F(4)},
    {"PuTTY F1", "\x1b[11~", F(1)},
    {"PuTTY F4", "\x1b[14~", F(4)},
    {"Linux console F1", "\x1b[[A", F(1)},
    {"Linux console F5", "\x1b[[E", F(5)},
    {"xterm F5", "\x1b[15~", F(5)},
    {"F6", "\x1b[17~", F(6)},
    {"F10", "\x1b[21~", F(10)},
    {"F11", "\x1b[23~", kNothing},
    {"F12", "\x1b[24~", kNothing},
    {"Shift-F1", "\x1b[1;2P", kNothing},
    {"Shift-F1, old form", "\x1bO2P", kNothing},
    {"Ctrl-F5", "\x1b[15;5~", kNothing},
    {"Shift-F3, Linux console", "\x1b[25~", kNothing},
    {"Alt+a",
     "\x1b"
     "a",
     kNothing},
    {"Alt+[", "\x1b[", kNothing},
    {"Alt+O", "\x1bO", kNothing},
    {"Alt+Enter", "\x1b\r", kNothing},
    {"Alt+Backspace", "\x1b\x7f", kNothing},
    {"Alt+e acute", "\x1b\xc3\xa9", kNothing},
    {"Alt+Up", "\x1b[1;3A", kUp},
    {"Alt+Up, rxvt and PuTTY", "\x1b\x1b[A", kUp},
    {"Alt+Down, rxvt and PuTTY in application mode", "\x1b\x1bOB", kDown},
    {"Alt+Shift-Left, rxvt", "\x1b\x1b[d", kLeft},
    {"Alt+Home, rxvt", "\x1b\x1b[7~", kHome},
    {"Alt+PgDn", "\x1b[6;3~", kPgDn},
    {"Alt+PgDn, rxvt and PuTTY", "\x1b\x1b[6~", kPgDn},
    {"Alt+Del, rxvt and PuTTY", "\x1b\x1b[3~", kDel},
    {"Alt+Shift-TAB, rxvt", "\x1b\x1b[Z", kShiftTab},
    {"Alt+F1", "\x1b[1;3P", kNothing},
    {"Alt+F1, rxvt and PuTTY", "\x1b\x1bOP", kNothing},
    {"Alt+F5, rxvt and PuTTY", "\x1b\x1b[15~", kNothing},
    {"Alt+ESC", "\x1b\x1b", kNothing},
    {"focus in", "\x1b[I", kNothing},
    {"focus out", "\x1b[O", kNothing},
    {"mouse, X10 form", "\x1b[M !!", kNothing},
    {"mouse, X10 form with high bytes", "\x1b[M\xff\xfe\x1b", kNothing},
    {"mouse, SGR form", "\x1b[<0;10;5M", kNothing},
    {"mouse release, SGR form", "\x1b[<0;10;5m", kNothing},
    {"mouse, urxvt form", "\x1b[32;10;5M", kNothing},
    {"bracketed paste", "\x1b[200~C:\\MM\\\r\n\x1b\x1b[201~", Pasted("C:\\MM\\")},
    {"bracketed paste of other characters", "\x1b[200~\xc3\xa9\t\x7f\x1b[201~", kNothing},
    {"device attributes report", "\x1b[?1;2c", kNothing},
    {"unknown sequence", "\x1b[99;1;1z", kNothing},
    {"kitty key report", "\x1b[97;3u", kNothing},
    {"sequence cut by a control byte", "\x1b[1;\r", kEnter},
    {"a letter", "a", "a"},
    {"Backspace (DEL)", "\x7f", kBackspace},
    {"Backspace (Ctrl-H)", "\b", kBackspace},
    {"Enter", "\r", kEnter},
    {"Ctrl-J", "\n", kEnter},
    {"TAB", "\t", kTab},
    {"e acute", "\xc3\xa9", "\x82"},
    {"a character code page 437 lacks", "\xe4\xb8\xad", kNothing},
    {"a broken UTF-8 byte", "\xa9", kNothing},
    {"Ctrl-Space", std::string(1, '\0'), kNothing},
};

struct TerminalType {
  const char* name;
  std::vector<Sequence> own;  // what the type's terminfo entry adds
};

// ESC TAB is Shift-TAB on the Linux console and nothing in the other four types, so it cannot
// stand in the shared table.
const std::vector<TerminalType> kTypes = {
    {"xterm-256color", {{"ESC TAB", "\x1b\t", kNothing}}},
    {"screen-256color", {{"ESC TAB", "\x1b\t", kNothing}}},
    {"tmux-256color", {{"ESC TAB", "\x1b\t", kNothing}}},
    {"linux", {{"Shift-TAB, Linux console", "\x1b\t", kShiftTab}}},
    {"vt220", {{"ESC TAB", "\x1b\t", kNothing}}},
};

// Makes a sequence readable in a failure message: printable ASCII stays, other bytes become two
// hex digits. ESC is 0x1b, so 1 and 11 pick '1' and 'b' and give \x1b.
std::string Shown(const std::string& bytes) {
  std::string out;
  // The bytes are taken as unsigned so that one above 127 gives digit indexes from 0 to 15; a
  // negative char would index before the string.
  for (unsigned char c : bytes) {
    if (c >= 32 && c < 127)
      out += char(c);
    else
      out += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
  }
  return out;
}

TEST(InputDecoder, EverySequenceGivesItsKeyOrNothingInEveryTerminalType) {
  for (const TerminalType& type : kTypes) {
    // A new decoder for each type keeps learned sequences apart. Within a type it is shared by the
    // cases, so state left over from one sequence shows up as a wrong key in the next.
    InputDecoder decoder(true, kDelay);
    if (LearnTerminalType(decoder, type.name) != TerminalTypeFit::kUsable) {
      ADD_FAILURE() << "terminfo does not know " << type.name;
      continue;
    }
    std::vector<Sequence> cases = kFamilies;
    cases.insert(cases.end(), type.own.begin(), type.own.end());
    // Cases are 2 seconds apart and each ends with Expire at 1 second, so a pending wait is
    // settled before the next begins.
    double now = 100;
    for (const Sequence& c : cases) {
      // The sequence arrives at once; a key typed well after it must come through untouched.
      decoder.Feed(c.bytes, now);
      // For an unfinished sequence such as ESC [ the half second matters: fed too soon, the x
      // would be swallowed as its last byte.
      decoder.Feed("x", now + 0.5);
      decoder.Expire(now + 1);
      std::vector<std::string> want;
      // A sequence that does nothing adds no entry at all, so then x must be the sole key, not x
      // after an empty one.
      if (!c.key.empty()) want.push_back(c.key);
      want.push_back("x");
      EXPECT_EQ(Taken(decoder), want) << type.name << ": " << c.what << " " << Shown(c.bytes);
      now += 2;
    }
  }
}

TEST(InputDecoder, TerminalTypesThatCannotRunTheScreensAreTold) {
  InputDecoder decoder(true, kDelay);
  EXPECT_EQ(LearnTerminalType(decoder, "dumb"), TerminalTypeFit::kCannotPlaceCursor);
  EXPECT_EQ(LearnTerminalType(decoder, "no-such-terminal"), TerminalTypeFit::kUnknown);
  EXPECT_EQ(LearnTerminalType(decoder, "vt220"), TerminalTypeFit::kUsable);
}

TEST(InputDecoder, OnlyALoneEscAfterTheDelayIsEsc) {
  InputDecoder decoder(true, kDelay);
  decoder.Feed("\x1b", 10);
  // The wait runs from the time given to Feed. The tolerance allows for rounding in the decoder's
  // subtraction of times.
  EXPECT_NEAR(decoder.TimeToExpiry(10), kDelay, 1e-9);
  decoder.Expire(10.024);
  EXPECT_FALSE(decoder.HasKey());
  decoder.Expire(10.025);
  EXPECT_EQ(Taken(decoder), std::vector<std::string>{kEsc});
  // A negative time means that nothing is waiting.
  EXPECT_LT(decoder.TimeToExpiry(10.03), 0);

  // A byte within the delay makes it Alt with that key: nothing at all.
  decoder.Feed("\x1b", 20);
  decoder.Feed("a", 20.01);
  decoder.Expire(21);
  EXPECT_FALSE(decoder.HasKey());

  // A byte after the delay is a key of its own.
  decoder.Feed("\x1b", 30);
  // No Expire comes between the two: Feed itself sees that 0.03 seconds exceed the 0.025 of the
  // delay and settles the ESC before it takes the new byte.
  decoder.Feed("a", 30.03);
  EXPECT_EQ(Taken(decoder), (std::vector<std::string>{kEsc, "a"}));
}

TEST(InputDecoder, ASequenceSplitAcrossReadsIsStillOneKey) {
  InputDecoder decoder(true, kDelay);
  decoder.Feed("\x1b[", 10);
  // The gaps of 0.04 seconds are longer than the escape delay, yet the sequence holds together:
  // that delay settles a lone ESC, not one already followed by [.
  decoder.Feed("1;5", 10.04);
  decoder.Feed("D", 10.08);
  EXPECT_EQ(Taken(decoder), std::vector<std::string>{kLeft});
  // Cut short for good: nothing, and what follows is read afresh.
  decoder.Feed("\x1b[1", 20);
  decoder.Expire(20.2);
  // Had the cut sequence still been waiting, this byte would have completed ESC [ 1 ~, which is
  // Home.
  decoder.Feed("~", 20.3);
  EXPECT_EQ(Taken(decoder), std::vector<std::string>{"~"});
}

TEST(InputDecoder, HonoursALongerEscapeDelay) {
  InputDecoder decoder(true, 0.2);
  decoder.Feed("\x1b", 10);
  // 0.15 seconds would be long enough with kDelay, but here the decoder was given 0.2.
  decoder.Expire(10.15);
  EXPECT_FALSE(decoder.HasKey());
  decoder.Expire(10.2);
  EXPECT_EQ(Taken(decoder), std::vector<std::string>{kEsc});
}

TEST(InputDecoder, APasteComesAsOneKeyAtItsEnd) {
  InputDecoder decoder(true, kDelay);
  // Split across reads, the end marker too, with a byte above 127 in it.
  decoder.Feed("\x1b[200~/home/", 10);
  decoder.Feed("me/\xc3\xa9mm\x1b[2", 10.01);
  EXPECT_FALSE(decoder.HasKey());
  decoder.Feed("01~x", 10.02);
  // The two bytes of the accented e are dropped from the pasted text, though the same character
  // typed gives \x82. The x behind the end marker came in the same read and is a key of its own.
  EXPECT_EQ(Taken(decoder), (std::vector<std::string>{Pasted("/home/me/mm"), "x"}));

  // Without its end marker a paste ends after a silence.
  decoder.Feed("\x1b[200~abc\r", 20);
  decoder.Feed("def", 20.5);
  // The silence counts from the last byte, at 20.5, and not from the start of the paste: 0.7
  // seconds later it is still open, and after 1 second it is closed. The CR inside it is dropped,
  // which leaves "abcdef".
  decoder.Expire(21.2);
  EXPECT_FALSE(decoder.HasKey());
  decoder.Expire(21.5);
  decoder.Feed("x", 21.6);
  EXPECT_EQ(Taken(decoder), (std::vector<std::string>{Pasted("abcdef"), "x"}));
}

TEST(InputDecoder, DiscardForgetsKeysAndWaitingBytes) {
  InputDecoder decoder(true, kDelay);
  // Two finished keys and an open sequence. If Discard kept the open part, the A below would
  // complete ESC [ A and come out as Up.
  decoder.Feed("ab\x1b[", 10);
  decoder.Discard();
  decoder.Feed("A", 10.01);
  EXPECT_EQ(Taken(decoder), std::vector<std::string>{"A"});
}

TEST(InputDecoder, WithoutUtf8AByteIsALatin1Character) {
  InputDecoder decoder(false, kDelay);
  // 0xE9 is e acute in Latin-1 and 0x82 in code page 437, the same key that the UTF-8 pair gives
  // in the table above.
  decoder.Feed("\xe9", 10);
  EXPECT_EQ(Taken(decoder), std::vector<std::string>{"\x82"});
}

}  // namespace
