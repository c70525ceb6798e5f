#include "curses_terminal.h"

#define NCURSES_WIDECHAR 1
#include <fcntl.h>
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "cp437.h"
#include "host_terminal.h"
#include "input_decoder.h"
#include "signal_exit.h"
#include "terminfo_keys.h"

namespace {

// What a signal handler needs to give the terminal back, and to take it again after a
// suspension: prepared bytes, written with write(), and the terminal modes from before the
// program started and of the program (all async-signal-safe).
struct SignalRestore {
  char bytes[512];
  std::atomic<int> length{0};
  char resumeBytes[256];
  int resumeLength = 0;
  termios modes, programModes;
  bool haveModes = false, haveProgramModes = false;
};
SignalRestore gRestore;
volatile sig_atomic_t gCursesActive = 0;
int gResizePipe[2] = {-1, -1};

void WriteAll(const char* bytes, int length) {
  if (length > 0 && write(STDOUT_FILENO, bytes, size_t(length)) < 0) {
    // Nothing more can be done for a terminal that is gone.
  }
}

void GiveTerminalBack() {
  WriteAll(gRestore.bytes, gRestore.length.load());
  if (gRestore.haveModes) tcsetattr(STDIN_FILENO, TCSANOW, &gRestore.modes);
}

void RestoreFromSignal() {
  if (!gCursesActive) return;
  gCursesActive = 0;
  GiveTerminalBack();
  tcflush(STDIN_FILENO, TCIFLUSH);
}

void LeaveOnSignal(int sig) {
  RestoreFromSignal();
  if (sig == SIGINT || sig == SIGTERM || sig == SIGHUP || sig == SIGQUIT || sig == SIGPIPE)
    ExitOnSignal(sig);
  RemoveSignalExitFiles();
  signal(sig, SIG_DFL);
  raise(sig);
}

void NoteResize(int);

// Ctrl-Z: the terminal as it was for the shell, the stop; on resume the program's modes again
// and a repaint of everything by the resize thread.
void SuspendOnSignal(int) {
  int saved = errno;
  if (gCursesActive) GiveTerminalBack();
  signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  // Continued.
  signal(SIGTSTP, SuspendOnSignal);
  if (gCursesActive) {
    if (gRestore.haveProgramModes) tcsetattr(STDIN_FILENO, TCSANOW, &gRestore.programModes);
    WriteAll(gRestore.resumeBytes, gRestore.resumeLength);
    NoteResize(SIGCONT);
  }
  errno = saved;
}

void NoteResize(int) {
  int saved = errno;
  if (gResizePipe[1] >= 0 && write(gResizePipe[1], "r", 1) < 0) {
    // The pipe is full: a resize is already noted.
  }
  errno = saved;
}

// A terminfo string capability, or "" when the terminal has none.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (!value || value == reinterpret_cast<const char*>(-1)) return "";
  return value;
}

std::string CursorTo(int row, int column) {
  std::string cup = Capability("cup");
  if (cup.empty()) return "";
  return tiparm(cup.c_str(), row, column);
}

double MonotonicSeconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return double(now.tv_sec) + now.tv_nsec / 1e9;
}

// ESCDELAY in milliseconds when the user set it; about 25 ms otherwise.
double EscapeDelaySeconds() {
  const char* text = std::getenv("ESCDELAY");
  if (text && *text) {
    char* end = nullptr;
    long ms = std::strtol(text, &end, 10);
    if (end && !*end && ms >= 0 && ms <= 60000) return double(ms) / 1000.0;
  }
  return 0.025;
}

// DOS colour numbers 0..7 in curses terms.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// How bright a DOS colour looks (blue, green and red bits weighted as the eye sees them).
int Brightness(int colour) {
  int level = colour >= 8 ? 2 : 1;
  return level * ((colour & 1) * 11 + (colour & 2) / 2 * 59 + (colour & 4) / 4 * 30) +
         (colour >= 8 ? 30 : 0);
}

// How a cell looks on this terminal.
struct Look {
  short foreground = 0, background = 0;  // curses colour numbers, when there are colours
  bool bold = false, blink = false, reverse = false;
  bool operator==(const Look&) const = default;
};

Look LookOf(const TextCell& cell, bool colours, bool sixteenColours) {
  int fg = cell.foreground % 32, bg = cell.background % 8;
  Look look;
  look.blink = fg >= 16;
  fg %= 16;
  if (colours) {
    look.foreground = short(kCursesColour[fg & 7] + (fg >= 8 && sixteenColours ? 8 : 0));
    look.background = kCursesColour[bg];
    look.bold = fg >= 8 && !sixteenColours;
  } else {
    // Bright text is bold; a background brighter than its text (a bar) is reverse video.
    look.bold = fg >= 8;
    look.reverse = Brightness(bg) > Brightness(fg);
  }
  return look;
}

bool IsBlankCell(const TextCell& cell) {
  return cell.byte == ' ' || cell.byte == 0 || cell.byte == 255;
}

bool IsBoxByte(std::uint8_t b) {
  switch (b) {
    case 179:
    case 186:
    case 191:
    case 187:
    case 192:
    case 200:
    case 196:
    case 205:
    case 217:
    case 188:
    case 218:
    case 201:
      return true;
    default:
      return false;
  }
}

chtype AcsFor(std::uint8_t b) {
  switch (b) {
    case 196:
    case 205:
      return ACS_HLINE;
    case 179:
    case 186:
      return ACS_VLINE;
    case 218:
    case 201:
      return ACS_ULCORNER;
    case 191:
    case 187:
      return ACS_URCORNER;
    case 192:
    case 200:
      return ACS_LLCORNER;
    default:
      return ACS_LRCORNER;
  }
}

// A byte as plain text where the locale cannot show its glyph.
char AsciiFor(std::uint8_t b) {
  if (b >= 32 && b < 127) return char(b);
  if (b == 196 || b == 205) return '-';
  if (b == 179 || b == 186) return '|';
  if (IsBoxByte(b)) return '+';
  return b == 0 || b == 255 ? ' ' : '?';
}

int PutByte(int c) {
  return std::putchar(c);
}

// Terminfo strings go out through tputs, which does their padding ("$<5>") as the terminal
// needs it, mostly not at all.
void Put(const std::string& capability) {
  if (!capability.empty()) tputs(capability.c_str(), 1, PutByte);
}

// tputs hands each byte to a function without context: the text being gathered is named here
// for the length of one call.
thread_local std::string* tGathered = nullptr;

int GatherByte(int c) {
  tGathered->push_back(char(c));
  return c;
}

// The bytes tputs sends for a capability, for writing where tputs cannot run (a signal
// handler).
std::string AsSent(const std::string& capability) {
  std::string bytes;
  if (capability.empty()) return bytes;
  tGathered = &bytes;
  tputs(capability.c_str(), 1, GatherByte);
  tGathered = nullptr;
  return bytes;
}

std::string CapabilityAsSent(const char* name) {
  return AsSent(Capability(name));
}

// The terminal's size now; false when it cannot be told.
bool TerminalSize(winsize& size) {
  return ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0;
}

}  // namespace

struct CursesTerminal::State {
  SCREEN* screen = nullptr;
  bool utf8 = false;
  bool colours = false;
  bool sixteenColours = false;
  bool alternateScreen = false;
  bool finished = false;
  std::string pasteOn, pasteOff;

  // The last presented frame and everything curses does are guarded by the mutex: the resize
  // thread repaints while the program's own thread may present.
  std::mutex mutex;
  TextFrame last{};
  bool hasFrame = false;
  // What curses last drew of the frame; not valid after the enlarge request.
  TextFrame drawn{};
  bool drawnValid = false;
  std::map<int, short> pairs;
  short nextPair = 1;
  std::atomic<bool> tooSmall{false};

  InputDecoder decoder{true, 0.025};
  bool hungUp = false;

  std::thread resizeThread;
  int stopPipe[2] = {-1, -1};

  short PairFor(short foreground, short background);
  void Draw(bool everything);
  void Resize();
  void TakeSize(const winsize& size);
  void PrepareSignalRestore();
  void WatchResizes();
  void StopResizeThread();
  void PrintFinalScreen(int lastRow);
};

std::unique_ptr<CursesTerminal> CursesTerminal::Open(std::string* problem) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    *problem =
        "needs a terminal: standard input and output must both be a terminal "
        "(--batch runs without one)";
    return nullptr;
  }
  std::setlocale(LC_ALL, "");
  const char* term = std::getenv("TERM");
  if (!term || !*term) {
    *problem = "needs a terminal: TERM is not set";
    return nullptr;
  }
  std::unique_ptr<CursesTerminal> t(new CursesTerminal);
  t->state_ = std::make_unique<State>();
  State& s = *t->state_;
  s.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  s.decoder = InputDecoder(s.utf8, EscapeDelaySeconds());

  // The terminal type must be known and able to place the cursor before anything is drawn.
  TerminalTypeFit fit = LearnTerminalType(s.decoder, term);
  if (fit != TerminalTypeFit::kUsable) {
    *problem =
        std::string("the terminal type \"") + term +
        (fit == TerminalTypeFit::kUnknown ? "\" is not known to terminfo"
                                          : "\" cannot place the cursor, which these screens need");
    return nullptr;
  }

  gRestore.haveModes = tcgetattr(STDIN_FILENO, &gRestore.modes) == 0;
  // Resizes are noted by a handler of ours, installed before curses would install its own.
  if (pipe2(gResizePipe, O_CLOEXEC | O_NONBLOCK) != 0) gResizePipe[0] = gResizePipe[1] = -1;
  struct sigaction resize {};
  resize.sa_handler = NoteResize;
  resize.sa_flags = SA_RESTART;
  sigemptyset(&resize.sa_mask);
  sigaction(SIGWINCH, &resize, nullptr);

  s.screen = newterm(nullptr, stdout, stdin);
  if (!s.screen) {
    *problem = std::string("the terminal type \"") + term + "\" is not known to terminfo";
    return nullptr;
  }
  set_term(s.screen);
  cbreak();
  noecho();
  nonl();
  // Only ESC and Ctrl-C end a program: Ctrl-\ is a key like any other, not a quit signal.
  termios modes;
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_cc[VQUIT] = _POSIX_VDISABLE;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  }
  keypad(stdscr, TRUE);  // sends the terminal's keypad-transmit string; the keys are read here
  // Keys waiting unread (typed during a step) must not make curses cut a repaint short.
  typeahead(-1);
  curs_set(0);
  const char* noColour = std::getenv("NO_COLOR");
  if (has_colors() && !(noColour && *noColour)) {
    start_color();
    s.colours = true;
    s.sixteenColours = COLORS >= 16;
  }
  s.alternateScreen = !Capability("smcup").empty();
  // Bracketed paste, so that a paste can be told from typing, on every terminal type: where
  // terminfo does not name the mode, its usual form, which terminals without it ignore.
  s.pasteOn = Capability("BE");
  s.pasteOff = Capability("BD");
  if (s.pasteOn.empty() || s.pasteOff.empty()) {
    s.pasteOn = "\x1b[?2004h";
    s.pasteOff = "\x1b[?2004l";
  }
  Put(s.pasteOn);
  std::fflush(stdout);
  s.PrepareSignalRestore();
  std::string resume = (s.alternateScreen ? CapabilityAsSent("smcup") : "") +
                       CapabilityAsSent("smkx") + AsSent(s.pasteOn) + CapabilityAsSent("civis");
  gRestore.resumeLength = int(std::min(resume.size(), sizeof gRestore.resumeBytes));
  std::memcpy(gRestore.resumeBytes, resume.data(), size_t(gRestore.resumeLength));
  gRestore.haveProgramModes = tcgetattr(STDIN_FILENO, &gRestore.programModes) == 0;
  gCursesActive = 1;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGSEGV, SIGABRT, SIGBUS, SIGFPE})
    signal(sig, LeaveOnSignal);
  // Suspension stays off where the shell turned it off.
  if (signal(SIGTSTP, SuspendOnSignal) == SIG_IGN) signal(SIGTSTP, SIG_IGN);

  if (pipe2(s.stopPipe, O_CLOEXEC) == 0 && gResizePipe[0] >= 0) {
    // The thread takes no signal: they all go to the program's own threads.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    try {
      s.resizeThread = std::thread([&s] { s.WatchResizes(); });
    } catch (const std::system_error&) {
      // Without the thread a resize is repainted at the next key poll.
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
  }
  return t;
}

CursesTerminal::~CursesTerminal() {
  if (!state_ || state_->finished) return;
  state_->StopResizeThread();
  gCursesActive = 0;
  endwin();
  if (state_->screen) delscreen(state_->screen);
}

void CursesTerminal::State::PrepareSignalRestore() {
  std::string text = CapabilityAsSent("rmkx") + AsSent(pasteOff) + CapabilityAsSent("sgr0") +
                     CapabilityAsSent("cnorm");
  if (alternateScreen)
    text += CapabilityAsSent("rmcup");
  else
    text += AsSent(CursorTo(LINES - 1, 0)) + "\r\n";
  gRestore.length = 0;
  size_t n = std::min(text.size(), sizeof gRestore.bytes);
  std::memcpy(gRestore.bytes, text.data(), n);
  gRestore.length = int(n);
}

void CursesTerminal::State::WatchResizes() {
  for (;;) {
    pollfd watched[2] = {{gResizePipe[0], POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
    if (poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (watched[1].revents) return;
    if (watched[0].revents) Resize();
  }
}

void CursesTerminal::State::StopResizeThread() {
  if (!resizeThread.joinable()) return;
  if (write(stopPipe[1], "s", 1) < 0) {
    // The thread cannot be told; it is left to end with the process.
    resizeThread.detach();
    return;
  }
  resizeThread.join();
}

void CursesTerminal::State::Resize() {
  char drained[64];
  while (read(gResizePipe[0], drained, sizeof drained) > 0) {
  }
  winsize size{};
  if (!TerminalSize(size)) return;
  std::lock_guard<std::mutex> lock(mutex);
  if (finished) return;
  TakeSize(size);
}

void CursesTerminal::State::TakeSize(const winsize& size) {
  resizeterm(size.ws_row, size.ws_col);
  PrepareSignalRestore();
  Draw(true);
}

short CursesTerminal::State::PairFor(short foreground, short background) {
  int key = foreground * 16 + background;
  auto found = pairs.find(key);
  if (found != pairs.end()) return found->second;
  if (nextPair >= COLOR_PAIRS) return 0;
  init_pair(nextPair, foreground, background);
  pairs[key] = nextPair;
  return nextPair++;
}

void CursesTerminal::State::Draw(bool everything) {
  bool small = LINES < kScreenRows || COLS < kScreenColumns;
  tooSmall = small;
  // After a resize the terminal's own picture is unknown: repaint every cell.
  if (everything) clearok(curscr, TRUE);
  if (small) {
    erase();
    attrset(A_NORMAL);
    char line[96];
    std::snprintf(line, sizeof line, "Please enlarge the terminal to %d x %d (now %d x %d).",
                  kScreenColumns, kScreenRows, COLS, LINES);
    mvaddnstr(0, 0, line, COLS);
    if (drawnValid) redrawwin(stdscr);  // written over, never scrolled (below)
    drawnValid = false;
    refresh();
    return;
  }
  if (!hasFrame) {
    refresh();
    return;
  }
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenColumns; ++c) {
      const TextCell& cell = last[r][c];
      Look look = LookOf(cell, colours, sixteenColours);
      attr_t attr = A_NORMAL;
      if (look.bold) attr |= A_BOLD;
      if (look.blink) attr |= A_BLINK;
      if (look.reverse) attr |= A_REVERSE;
      short pair = colours ? PairFor(look.foreground, look.background) : 0;
      if (utf8) {
        wchar_t text[2] = {wchar_t(Cp437ToUnicode(cell.byte)), 0};
        cchar_t wide;
        setcchar(&wide, text, attr, pair, nullptr);
        mvadd_wch(r, c, &wide);  // the bottom-right cell reports an error although it is written
      } else {
        chtype ch;
        if (IsBoxByte(cell.byte))
          ch = AcsFor(cell.byte);
        else if (cell.byte == 219)
          ch = ACS_BLOCK;
        else
          ch = chtype(static_cast<unsigned char>(AsciiFor(cell.byte)));
        mvaddch(r, c, ch | attr | COLOR_PAIR(pair));
      }
    }
    // A changed row is written over where it stands. Curses would move rows that look alike
    // by scrolling the terminal instead, and a terminal without an alternate screen keeps what
    // scrolls off in its history.
    if (!everything && (!drawnValid || last[r] != drawn[r])) wredrawln(stdscr, r, 1);
  }
  drawn = last;
  drawnValid = true;
  wnoutrefresh(stdscr);
  doupdate();
}

void CursesTerminal::Present(const TextFrame& frame) {
  State& s = *state_;
  std::lock_guard<std::mutex> lock(s.mutex);
  s.last = frame;
  s.hasFrame = true;
  s.Draw(false);
}

std::string CursesTerminal::PollKey(int timeoutMs) {
  State& s = *state_;
  double end = MonotonicSeconds() + timeoutMs / 1000.0;
  for (;;) {
    while (s.decoder.HasKey()) {
      std::string key = s.decoder.TakeKey();
      // The screen cannot be seen: what was typed blind does nothing.
      if (!s.tooSmall) return key;
    }
    double now = MonotonicSeconds();
    if (now >= end) return "";
    if (s.hungUp) {
      usleep(useconds_t((end - now) * 1e6));
      return "";
    }
    double wait = end - now;
    double expiry = s.decoder.TimeToExpiry(now);
    if (expiry >= 0 && expiry < wait) wait = expiry;
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {-1, POLLIN, 0}};
    if (!s.resizeThread.joinable()) watched[1].fd = gResizePipe[0];
    int ready = poll(watched, 2, int(std::ceil(wait * 1000)));
    now = MonotonicSeconds();
    if (ready > 0 && watched[0].revents) {
      char bytes[256];
      ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
      if (n > 0) {
        s.decoder.Feed(std::string_view(bytes, size_t(n)), now);
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // The terminal is gone (end of input, or an error reading it): a hang-up.
        s.hungUp = true;
        raise(SIGHUP);
      }
    }
    if (ready > 0 && watched[1].revents) s.Resize();
    s.decoder.Expire(now);
  }
}

void CursesTerminal::DiscardTypedKeys() {
  tcflush(STDIN_FILENO, TCIFLUSH);
  state_->decoder.Discard();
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
  s.StopResizeThread();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.finished = true;
  DiscardTypedKeys();
  // A resize the thread has not taken decides what the terminal shows at the end too.
  winsize size{};
  if (TerminalSize(size) && (size.ws_row != LINES || size.ws_col != COLS)) s.TakeSize(size);
  // The last row in use, at least row 3, so the shell prompt follows at row 4 or below.
  int lastRow = 2;
  if (s.hasFrame)
    for (int r = 0; r < kScreenRows; ++r)
      for (const TextCell& cell : s.last[r])
        if (!IsBlankCell(cell)) lastRow = std::max(lastRow, r);
  // Without an alternate screen the final screen is still there as drawn, unless the terminal
  // was too small for it: then the request goes and the screen is printed in its place.
  bool shownAsDrawn = !s.alternateScreen && s.hasFrame && !s.tooSmall;
  if (!s.alternateScreen && !shownAsDrawn) {
    erase();
    refresh();
  }
  Put(s.pasteOff);
  std::fflush(stdout);
  gCursesActive = 0;
  endwin();
  if (shownAsDrawn) {
    // The prompt goes below its last row.
    Put(CursorTo(std::min(lastRow + 1, LINES - 1), 0));
    if (lastRow + 1 > LINES - 1) std::fputs("\r\n", stdout);
  } else if (s.hasFrame) {
    // Leaving the alternate screen took the final screen away, or it was never shown: print
    // it, with its colours, above the shell prompt.
    if (!s.alternateScreen) Put(CursorTo(0, 0));
    s.PrintFinalScreen(lastRow);
  }
  std::fflush(stdout);
  delscreen(s.screen);
  s.screen = nullptr;
}

void CursesTerminal::State::PrintFinalScreen(int lastRow) {
  std::string sgr0 = Capability("sgr0");
  std::string setaf = Capability("setaf"), setab = Capability("setab");
  auto apply = [&](const Look& look) {
    Put(sgr0);
    if (colours) {
      if (!setaf.empty()) Put(tiparm(setaf.c_str(), look.foreground));
      if (!setab.empty()) Put(tiparm(setab.c_str(), look.background));
    }
    if (look.bold) Put(Capability("bold"));
    if (look.blink) Put(Capability("blink"));
    if (look.reverse) Put(Capability("rev"));
  };
  const Look plain = LookOf(TextCell{}, colours, sixteenColours);
  for (int r = 0; r <= lastRow; ++r) {
    const TextRow& row = last[r];
    // Trailing blanks in the plain look are left off; a bar keeps its full width.
    int end = kScreenColumns;
    while (end > 0 && IsBlankCell(row[end - 1]) &&
           LookOf(row[end - 1], colours, sixteenColours) == plain)
      --end;
    bool first = true;
    Look current;
    for (int c = 0; c < end; ++c) {
      Look look = LookOf(row[c], colours, sixteenColours);
      if (first || !(look == current)) {
        apply(look);
        current = look;
        first = false;
      }
      if (utf8)
        std::fputs(Cp437ToUtf8(row[c].byte), stdout);
      else
        std::putchar(AsciiFor(row[c].byte));
    }
    Put(sgr0);
    std::putchar('\n');
  }
}

std::unique_ptr<Terminal> OpenHostTerminal(std::string* problem) {
  return CursesTerminal::Open(problem);
}
