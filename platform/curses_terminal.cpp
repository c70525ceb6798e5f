#include "curses_terminal.h"

#define NCURSES_WIDECHAR 1
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "cp437.h"
#include "host_terminal.h"

namespace {

volatile sig_atomic_t gCursesActive = 0;

void LeaveOnSignal(int sig) {
  if (gCursesActive) {
    gCursesActive = 0;
    endwin();
  }
  if (sig == SIGINT || sig == SIGTERM || sig == SIGHUP || sig == SIGQUIT) _exit(128 + sig);
  signal(sig, SIG_DFL);
  raise(sig);
}

std::string Extended(int scan) { return std::string(1, '\0') + char(scan); }

// DOS colour numbers 0..7 in curses terms.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

bool IsBoxByte(std::uint8_t b) {
  switch (b) {
    case 179: case 186: case 191: case 187: case 192: case 200:
    case 196: case 205: case 217: case 188: case 218: case 201:
      return true;
    default:
      return false;
  }
}

chtype AcsFor(std::uint8_t b) {
  switch (b) {
    case 196: case 205: return ACS_HLINE;
    case 179: case 186: return ACS_VLINE;
    case 218: case 201: return ACS_ULCORNER;
    case 191: case 187: return ACS_URCORNER;
    case 192: case 200: return ACS_LLCORNER;
    default: return ACS_LRCORNER;
  }
}

}  // namespace

struct CursesTerminal::State {
  SCREEN* screen = nullptr;
  bool utf8 = false;
  bool colours = false;
  bool sixteenColours = false;
  bool finished = false;
  TextFrame last{};
  bool hasFrame = false;
  std::map<int, short> pairs;
  short nextPair = 1;
};

std::unique_ptr<CursesTerminal> CursesTerminal::Open(std::string* problem) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    *problem = "needs a terminal: standard input and output must both be a terminal";
    return nullptr;
  }
  std::setlocale(LC_ALL, "");
  const char* term = std::getenv("TERM");
  if (!term || !*term) {
    *problem = "needs a terminal: TERM is not set";
    return nullptr;
  }
  if (!std::getenv("ESCDELAY")) set_escdelay(25);
  std::unique_ptr<CursesTerminal> t(new CursesTerminal);
  t->state_ = std::make_unique<State>();
  State& s = *t->state_;
  s.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  s.screen = newterm(nullptr, stdout, stdin);
  if (!s.screen) {
    *problem = std::string("the terminal type \"") + term + "\" is not known to terminfo";
    return nullptr;
  }
  set_term(s.screen);
  gCursesActive = 1;
  if (!std::getenv("ESCDELAY")) set_escdelay(25);
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  curs_set(0);
  if (has_colors()) {
    start_color();
    s.colours = true;
    s.sixteenColours = COLORS >= 16;
  }
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE})
    signal(sig, LeaveOnSignal);
  return t;
}

CursesTerminal::~CursesTerminal() {
  if (state_ && !state_->finished) {
    gCursesActive = 0;
    endwin();
    if (state_->screen) delscreen(state_->screen);
  }
}

short CursesTerminal::PairFor(int foreground, int background) {
  State& s = *state_;
  int key = foreground * 8 + background;
  auto found = s.pairs.find(key);
  if (found != s.pairs.end()) return found->second;
  if (s.nextPair >= COLOR_PAIRS) return 0;
  short fg = kCursesColour[foreground & 7];
  if (foreground >= 8 && s.sixteenColours) fg = short(fg + 8);
  init_pair(s.nextPair, fg, kCursesColour[background]);
  s.pairs[key] = s.nextPair;
  return s.nextPair++;
}

void CursesTerminal::Present(const TextFrame& frame) {
  state_->last = frame;
  state_->hasFrame = true;
  Draw();
}

void CursesTerminal::Draw() {
  State& s = *state_;
  if (LINES < kScreenRows || COLS < kScreenColumns) {
    erase();
    attrset(A_NORMAL);
    char line[96];
    std::snprintf(line, sizeof line, "Please enlarge the terminal to %d x %d (now %d x %d).",
                  kScreenColumns, kScreenRows, COLS, LINES);
    mvaddnstr(0, 0, line, COLS);
    refresh();
    return;
  }
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenColumns; ++c) {
      const TextCell& cell = s.last[r][c];
      int fg = cell.foreground % 32;
      int bg = cell.background % 8;
      attr_t attr = A_NORMAL;
      if (fg >= 16) attr |= A_BLINK;
      fg %= 16;
      short pair = 0;
      if (s.colours) {
        if (fg >= 8 && !s.sixteenColours) attr |= A_BOLD;
        pair = PairFor(fg, bg);
      } else {
        if (bg != 0) attr |= A_REVERSE;
        if (fg >= 8) attr |= A_BOLD;
      }
      if (s.utf8) {
        wchar_t text[2] = {wchar_t(Cp437ToUnicode(cell.byte)), 0};
        cchar_t wide;
        setcchar(&wide, text, attr, pair, nullptr);
        mvadd_wch(r, c, &wide);  // the bottom-right cell reports an error although it is written
      } else {
        chtype ch;
        if (IsBoxByte(cell.byte)) ch = AcsFor(cell.byte);
        else if (cell.byte == 219) ch = ACS_BLOCK;
        else if (cell.byte >= 32 && cell.byte < 127) ch = cell.byte;
        else if (cell.byte == 0 || cell.byte == 255) ch = ' ';
        else ch = '?';
        mvaddch(r, c, ch | attr | COLOR_PAIR(pair));
      }
    }
  }
  wnoutrefresh(stdscr);
  doupdate();
}

std::string CursesKeyString(bool isFunctionKey, unsigned code) {
  if (isFunctionKey) {
    switch (code) {
      case KEY_UP: return Extended(72);
      case KEY_DOWN: return Extended(80);
      case KEY_LEFT: return Extended(75);
      case KEY_RIGHT: return Extended(77);
      case KEY_HOME: case KEY_A1: return Extended(71);
      case KEY_END: case KEY_C1: case KEY_LL: return Extended(79);
      case KEY_PPAGE: case KEY_A3: return Extended(73);
      case KEY_NPAGE: case KEY_C3: return Extended(81);
      case KEY_IC: return Extended(82);
      case KEY_DC: return Extended(83);
      case KEY_BTAB: return Extended(15);
      case KEY_BACKSPACE: return "\b";
      case KEY_ENTER: return "\r";
      default:
        if (code >= unsigned(KEY_F(1)) && code <= unsigned(KEY_F(10)))
          return Extended(58 + int(code - unsigned(KEY_F0)));
        return "";
    }
  }
  if (code == 127 || code == 8) return "\b";
  if (code == '\n' || code == '\r') return "\r";
  if (code < 128) return std::string(1, char(code));
  int byte = UnicodeToCp437(char32_t(code));
  return byte < 0 ? "" : std::string(1, char(byte));
}

std::string CursesTerminal::PollKey(int timeoutMs) {
  timeout(timeoutMs);
  wint_t ch = 0;
  int kind = get_wch(&ch);
  if (kind == ERR) return "";
  if (kind == KEY_CODE_YES && ch == KEY_RESIZE) {
    if (state_->hasFrame) Draw();
    return "";
  }
  return CursesKeyString(kind == KEY_CODE_YES, unsigned(ch));
}

double CursesTerminal::Clock() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  time_t seconds = now.tv_sec;
  tm local;
  localtime_r(&seconds, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

void CursesTerminal::Finish() {
  State& s = *state_;
  if (s.finished) return;
  s.finished = true;
  gCursesActive = 0;
  endwin();
  delscreen(s.screen);
  s.screen = nullptr;
  if (!s.hasFrame) return;
  // Leave the final screen above the shell prompt.
  int lastRow = -1;
  for (int r = 0; r < kScreenRows; ++r)
    for (const TextCell& cell : s.last[r])
      if (cell.byte != ' ' && cell.byte != 0 && cell.byte != 255) lastRow = r;
  for (int r = 0; r <= lastRow; ++r) {
    std::string line;
    for (const TextCell& cell : s.last[r]) {
      if (s.utf8) line += Cp437ToUtf8(cell.byte);
      else if (cell.byte >= 32 && cell.byte < 127) line += char(cell.byte);
      else if (IsBoxByte(cell.byte)) line += (cell.byte == 196 || cell.byte == 205) ? '-' : (cell.byte == 179 || cell.byte == 186) ? '|' : '+';
      else line += (cell.byte == 0 || cell.byte == 255) ? ' ' : '?';
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
  }
  std::fflush(stdout);
}

std::unique_ptr<Terminal> OpenHostTerminal(std::string* problem) {
  return CursesTerminal::Open(problem);
}
