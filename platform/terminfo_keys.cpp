/*
 * Looks a terminal type up in terminfo and, if it can place the cursor, passes its key sequences
 * to the input decoder. The lookup makes the type the current curses terminal for a while, reads
 * it through tigetstr and then puts the caller's terminal back, after a failed lookup too. A type
 * that cannot place the cursor teaches the decoder nothing.
 */
#include "terminfo_keys.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <unistd.h>

#include <string>

#include "input_decoder.h"
#include "terminal.h"

TerminalTypeFit LearnTerminalType(InputDecoder& decoder, const char* terminalType) {
  // The keypad's own capabilities (ka1, kb2, ...) are left out: the keypad gives digits.
  // Shifted forms (kLFT, kHOM, ...) and vt220's Find and Select, which sit where Home and End
  // are, give the plain keys.
  struct Capability {
    const char* name;
    std::string key;
  };
  const Capability capabilities[] = {
      {"kcuu1", keys::kUp},    {"kcud1", keys::kDown},    {"kcub1", keys::kLeft},
      {"kcuf1", keys::kRight}, {"khome", keys::kHome},    {"kend", keys::kEnd},
      {"kpp", keys::kPgUp},    {"knp", keys::kPgDn},      {"kich1", keys::kIns},
      {"kdch1", keys::kDel},   {"kcbt", keys::kShiftTab}, {"kbs", keys::kBackspace},
      {"kent", keys::kEnter},  {"kfnd", keys::kHome},     {"kslt", keys::kEnd},
      {"kri", keys::kUp},      {"kind", keys::kDown},     {"kLFT", keys::kLeft},
      {"kRIT", keys::kRight},  {"kHOM", keys::kHome},     {"kEND", keys::kEnd},
      {"kPRV", keys::kPgUp},   {"kNXT", keys::kPgDn},     {"kIC", keys::kIns},
      {"kDC", keys::kDel},     {"kf1", keys::F(1)},       {"kf2", keys::F(2)},
      {"kf3", keys::F(3)},     {"kf4", keys::F(4)},       {"kf5", keys::F(5)},
      {"kf6", keys::F(6)},     {"kf7", keys::F(7)},       {"kf8", keys::F(8)},
      {"kf9", keys::F(9)},     {"kf10", keys::F(10)},
  };
  TERMINAL* current = cur_term;
  int error = 0;
  // With a place to store the error, setupterm returns on failure; given a null pointer it would
  // print a message and exit.
  if (setupterm(terminalType, STDERR_FILENO, &error) != OK) {
    set_curterm(current);
    return TerminalTypeFit::kUnknown;
  }
  // tigetstr gives -1 for a name that is no string capability and null for one the entry lacks; an
  // empty string counts as absent too.
  auto present = [](const char* bytes) {
    return bytes && bytes != reinterpret_cast<const char*>(-1) && *bytes;
  };
  bool placesCursor = present(tigetstr("cup"));
  if (placesCursor)
    for (const Capability& c : capabilities) {
      const char* bytes = tigetstr(c.name);
      if (present(bytes)) decoder.Define(bytes, c.key);
    }
  // set_curterm returns the terminal it replaces, so this frees the looked-up entry once the
  // caller's is current again.
  del_curterm(set_curterm(current));
  return placesCursor ? TerminalTypeFit::kUsable : TerminalTypeFit::kCannotPlaceCursor;
}
