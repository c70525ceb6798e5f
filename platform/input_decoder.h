#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Turns the bytes a terminal sends into the programs' key strings (terminal.h), as a keyboard
// under DOS with NumLock on would give them. It knows the sequence families real terminals
// send (xterm and its modifier forms, rxvt and PuTTY, the Linux console, vt220, SS3 cursor and
// keypad keys) and any sequence the running terminal's description adds:
// - keypad digits and operators are their characters, keypad Enter is ENTER;
// - a modified arrow, Home, End, PgUp, PgDn, Ins or Del is the plain key, in the modifier
//   forms and with Alt as ESC before the key alike; modified function keys, Alt with any other
//   key, mouse and focus reports, and every sequence it does not know are swallowed whole and
//   give nothing;
// - a bracketed paste is one key (keys::Pasted) with its printable ASCII characters;
// - only a lone ESC, with no byte after it within the escape delay, is ESC.
// It never reads a clock: the caller says when the bytes came and when it looks again, so the
// delay is measured on the caller's clock (seconds, any origin).
class InputDecoder {
 public:
  // utf8: the terminal sends UTF-8 (else one byte per character, taken as Latin-1).
  InputDecoder(bool utf8, double escapeDelaySeconds);

  // A sequence the terminal's description gives for a key. A sequence the families above
  // already decode to a key keeps that meaning.
  void Define(std::string bytes, std::string key);

  // Bytes that arrived at time now.
  void Feed(std::string_view bytes, double now);
  // Nothing more came until now: a sequence left waiting longer than its delay is settled.
  void Expire(double now);
  // Seconds from now until Expire would settle what waits, or a negative number when nothing
  // waits.
  double TimeToExpiry(double now) const;

  bool HasKey() const { return !keys_.empty(); }
  std::string TakeKey();
  // Forgets every decoded key and every byte still waiting.
  void Discard();

 private:
  enum class Outcome { kKey, kNothing, kMore, kPasteStart };
  struct Match {
    Outcome outcome;
    size_t length = 0;
    std::string key = {};
  };
  Match Parse(std::string_view bytes) const;
  Match ParseDefined(std::string_view bytes) const;
  Match ParseCharacter(std::string_view bytes) const;
  static Match ParseCsi(std::string_view bytes);
  static Match ParseSs3(std::string_view bytes);
  void Drain(double now, bool expired);
  bool DrainPaste();
  void EndPaste();
  double Delay() const;

  bool utf8_;
  double escapeDelay_;
  std::vector<std::pair<std::string, std::string>> defined_;
  std::string pending_;
  double pendingSince_ = 0;
  bool inPaste_ = false;
  std::string pasted_;
  std::deque<std::string> keys_;
};
