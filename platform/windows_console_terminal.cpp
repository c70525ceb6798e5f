#include "windows_console_terminal.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "cp437.h"
#include "host_terminal.h"
#include "signal_exit.h"
#include "windows_interrupts.h"

// PollKey passes the console's dwControlKeyState on unchanged, so the header's constants must
// equal the Windows ones; the build stops if they differ.
static_assert(console_modifier::kRightAlt == RIGHT_ALT_PRESSED &&
              console_modifier::kLeftAlt == LEFT_ALT_PRESSED &&
              console_modifier::kRightCtrl == RIGHT_CTRL_PRESSED &&
              console_modifier::kLeftCtrl == LEFT_CTRL_PRESSED &&
              console_modifier::kShift == SHIFT_PRESSED);

namespace {

// The scan code of an extended key, or 0.
int ScanCodeFor(std::uint16_t virtualKey) {
  switch (virtualKey) {
    case VK_UP:
      return 72;
    case VK_DOWN:
      return 80;
    case VK_LEFT:
      return 75;
    case VK_RIGHT:
      return 77;
    case VK_HOME:
      return 71;
    case VK_END:
      return 79;
    case VK_PRIOR:
      return 73;
    case VK_NEXT:
      return 81;
    case VK_INSERT:
      return 82;
    case VK_DELETE:
      return 83;
    default:
      // F1 is 59 and the others follow in order, so F3 gives 59 + 2 = 61; F11 and F12 lie outside
      // the range and give 0.
      if (virtualKey >= VK_F1 && virtualKey <= VK_F10) return 59 + (virtualKey - VK_F1);
      return 0;
  }
}

// A cell as the console shows it: the glyph, and the DOS attribute byte, whose blink bit the
// console shows as a bright background.
CHAR_INFO CellInfo(const TextCell& cell) {
  CHAR_INFO info;
  info.Char.UnicodeChar = WCHAR(Cp437ToUnicode(cell.byte));
  // Foreground 20 on background 1 gives 4 | 16 | 128 = 148: colour 4 in the low bits, the
  // background in bits 4 to 6, and the blinking in bit 7.
  int foreground = cell.foreground % 32;
  info.Attributes = WORD((foreground & 15) | ((cell.background % 8) << 4) |
                         (foreground >= 16 ? BACKGROUND_INTENSITY : 0));
  return info;
}

bool IsBlank(const TextCell& cell) {
  return cell.byte == ' ' || cell.byte == 0 || cell.byte == 255;
}

}  // namespace

std::string ConsoleKeyString(const ConsoleKey& key) {
  using namespace console_modifier;
  bool shift = key.modifiers & kShift;
  bool alt = key.modifiers & (kLeftAlt | kRightAlt);
  bool ctrl = key.modifiers & (kLeftCtrl | kRightCtrl);
  if (int scan = ScanCodeFor(key.virtualKey)) return keys::Extended(scan);
  switch (key.virtualKey) {
    case VK_TAB:
      return shift ? keys::kShiftTab : keys::kTab;
    case VK_RETURN:
      return keys::kEnter;  // the keypad's Enter too, which may come with Ctrl
    case VK_BACK:
      return keys::kBackspace;
    case VK_ESCAPE:
      return keys::kEsc;
    default:
      break;
  }
  char16_t c = key.character;
  // Alt with a character is a combination DOS programs never saw; AltGr (Ctrl and Alt together)
  // is how many keyboards type ordinary characters.
  if (c == 0 || (alt && !ctrl)) return "";
  // These tests stand before the one for c < 128, which would otherwise pass 127 on as a
  // character. Ctrl-H, which arrives as 8, counts as Backspace.
  if (c == 127 || c == 8) return keys::kBackspace;
  if (c == '\n' || c == '\r') return keys::kEnter;
  if (c < 128) return std::string(1, char(c));
  int byte = UnicodeToCp437(char32_t(c));
  return byte < 0 ? "" : std::string(1, char(byte));
}

struct WindowsConsoleTerminal::State {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE original = INVALID_HANDLE_VALUE;  // the console's screen buffer as the program found it
  HANDLE screen = INVALID_HANDLE_VALUE;    // the programs' own
  DWORD inputMode = 0;
  std::mutex mutex;  // the interrupt handler puts the console back from a thread of its own
  bool restored = false;
  TextFrame last{};
  bool hasFrame = false;
  bool tooSmall = false;
  COORD window{0, 0};
  std::deque<std::string> keys;
  // Not every console tells of a resize (some only of the buffer's, wine of none): a thread of
  // its own measures the window now and then, whatever the program is busy with.
  std::thread sizeWatch;
  std::condition_variable stopWatch;
  bool watchStopped = false;

  void WatchSize();
  void StopWatchingSize();
  void Restore();
  void CheckSize();
  void Draw();
  void PrintFinalScreen();
};

std::unique_ptr<WindowsConsoleTerminal> WindowsConsoleTerminal::Open(std::string* problem) {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD inputMode = 0, outputMode = 0;
  if (!GetConsoleMode(input, &inputMode) || !GetConsoleMode(output, &outputMode)) {
    *problem =
        "needs a console: standard input and output must both be a console "
        "(--batch runs without one)";
    return nullptr;
  }
  HANDLE screen =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (screen == INVALID_HANDLE_VALUE || !SetConsoleActiveScreenBuffer(screen)) {
    if (screen != INVALID_HANDLE_VALUE) CloseHandle(screen);
    *problem = "cannot make a screen buffer of its own in this console";
    return nullptr;
  }
  std::unique_ptr<WindowsConsoleTerminal> t(new WindowsConsoleTerminal);
  t->state_ = std::make_unique<State>();
  State& s = *t->state_;
  s.input = input;
  s.original = output;
  s.screen = screen;
  s.inputMode = inputMode;
  // Ctrl-C stays an interrupt; quick edit is off, or a click would stop the program's output.
  SetConsoleMode(input, ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
  CONSOLE_CURSOR_INFO cursor{1, FALSE};  // the programs draw their own blinking cursor
  SetConsoleCursorInfo(screen, &cursor);
  SetInterruptCleanup([&s] {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Restore();
  });
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.CheckSize();
  }
  try {
    s.sizeWatch = std::thread([&s] { s.WatchSize(); });
  } catch (const std::system_error&) {
    // Without the thread the size is measured whenever the program shows a screen or waits for
    // a key.
  }
  return t;
}

WindowsConsoleTerminal::~WindowsConsoleTerminal() {
  SetInterruptCleanup({});
  state_->StopWatchingSize();
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->Restore();
}

void WindowsConsoleTerminal::State::WatchSize() {
  std::unique_lock<std::mutex> lock(mutex);
  while (!watchStopped) {
    if (!restored) CheckSize();
    stopWatch.wait_for(lock, std::chrono::milliseconds(100), [this] { return watchStopped; });
  }
}

void WindowsConsoleTerminal::State::StopWatchingSize() {
  if (!sizeWatch.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex);
    watchStopped = true;
  }
  stopWatch.notify_all();
  sizeWatch.join();
}

void WindowsConsoleTerminal::State::Restore() {
  if (restored) return;
  restored = true;
  SetConsoleActiveScreenBuffer(original);
  CloseHandle(screen);
  // Keys still unread are dropped, or the shell would take them as its own input.
  FlushConsoleInputBuffer(input);
  SetConsoleMode(input, inputMode);
}

// Makes the buffer as large as the window and at least 80 x 25, and the window at least
// 80 x 25 where the console allows; notes whether the screen fits.
void WindowsConsoleTerminal::State::CheckSize() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(screen, &info)) return;
  COORD now{SHORT(info.srWindow.Right - info.srWindow.Left + 1),
            SHORT(info.srWindow.Bottom - info.srWindow.Top + 1)};
  if (now.X == window.X && now.Y == window.Y) return;
  COORD largest = GetLargestConsoleWindowSize(screen);
  // A 100 x 20 window asks for 100 x 25. Where the console allows at most 120 x 22, the next lines
  // make that 100 x 22, and tooSmall is set below. The window is never asked to shrink.
  COORD want{std::max<SHORT>(now.X, kScreenColumns), std::max<SHORT>(now.Y, kScreenRows)};
  if (largest.X > 0 && largest.Y > 0) {
    want.X = std::max(now.X, std::min(want.X, largest.X));
    want.Y = std::max(now.Y, std::min(want.Y, largest.Y));
  }
  if (info.dwSize.X < want.X || info.dwSize.Y < want.Y || info.dwSize.X != now.X ||
      info.dwSize.Y != now.Y) {
    // A window cannot be larger than its buffer, so the buffer is sized first and the window after
    // it.
    COORD buffer{std::max(want.X, now.X), std::max(want.Y, now.Y)};
    SetConsoleScreenBufferSize(screen, buffer);
    SMALL_RECT rect{0, 0, SHORT(want.X - 1), SHORT(want.Y - 1)};
    SetConsoleWindowInfo(screen, TRUE, &rect);
    SetConsoleScreenBufferSize(screen, want);
    // The console may refuse the new size, so the real one is read back rather than taken from
    // want.
    if (GetConsoleScreenBufferInfo(screen, &info))
      now = {SHORT(info.srWindow.Right - info.srWindow.Left + 1),
             SHORT(info.srWindow.Bottom - info.srWindow.Top + 1)};
  }
  window = now;
  tooSmall = now.X < kScreenColumns || now.Y < kScreenRows;
  if (hasFrame || tooSmall) Draw();
}

void WindowsConsoleTerminal::State::Draw() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(screen, &info)) return;
  SHORT left = info.srWindow.Left, top = info.srWindow.Top;
  if (tooSmall) {
    DWORD written = 0;
    DWORD cells = DWORD(info.dwSize.X) * DWORD(info.dwSize.Y);
    FillConsoleOutputCharacterW(screen, L' ', cells, {0, 0}, &written);
    FillConsoleOutputAttribute(screen, 7, cells, {0, 0}, &written);
    wchar_t line[96];
    int n = std::swprintf(line, 96, L"Please enlarge the console window to %d x %d (now %d x %d).",
                          kScreenColumns, kScreenRows, int(window.X), int(window.Y));
    // The text is cut at the window's width, since characters past the end of a buffer row would
    // go on in the next.
    WriteConsoleOutputCharacterW(screen, line, DWORD(std::min<int>(n, window.X)), {left, top},
                                 &written);
    return;
  }
  std::vector<CHAR_INFO> cells(size_t(kScreenRows) * kScreenColumns);
  for (int r = 0; r < kScreenRows; ++r)
    for (int c = 0; c < kScreenColumns; ++c)
      cells[size_t(r) * kScreenColumns + size_t(c)] = CellInfo(last[size_t(r)][size_t(c)]);
  // The edges of the rectangle are inclusive, hence the - 1. The cells lie row by row, so row 2,
  // column 5 is cell 2 * 80 + 5 = 165.
  SMALL_RECT region{left, top, SHORT(left + kScreenColumns - 1), SHORT(top + kScreenRows - 1)};
  WriteConsoleOutputW(screen, cells.data(), {kScreenColumns, kScreenRows}, {0, 0}, &region);
}

// Leaves the final screen below what the console showed before, so the summary or the error
// report stays readable above the prompt: the rows up to the last one in use, at least three.
void WindowsConsoleTerminal::State::PrintFinalScreen() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(original, &info)) return;
  int lastRow = 2;
  for (int r = 0; r < kScreenRows; ++r)
    for (const TextCell& cell : last[size_t(r)])
      if (!IsBlank(cell)) lastRow = std::max(lastRow, r);
  DWORD written = 0;
  for (int r = 0; r <= lastRow; ++r) {
    const TextRow& row = last[size_t(r)];
    int end = kScreenColumns;
    while (end > 0 && IsBlank(row[size_t(end - 1)]) && row[size_t(end - 1)].background % 8 == 0)
      --end;
    for (int c = 0; c < end;) {
      WORD attributes = CellInfo(row[size_t(c)]).Attributes;
      std::wstring run;
      for (; c < end && CellInfo(row[size_t(c)]).Attributes == attributes; ++c)
        run += wchar_t(Cp437ToUnicode(row[size_t(c)].byte));
      SetConsoleTextAttribute(original, attributes);
      WriteConsoleW(original, run.data(), DWORD(run.size()), &written, nullptr);
    }
    SetConsoleTextAttribute(original, info.wAttributes);
    // A row that filled the console's width has taken the cursor to the next line already.
    CONSOLE_SCREEN_BUFFER_INFO after;
    if (end > 0 && GetConsoleScreenBufferInfo(original, &after) && after.dwCursorPosition.X == 0)
      continue;
    WriteConsoleW(original, L"\r\n", 2, &written, nullptr);
  }
}

void WindowsConsoleTerminal::Present(const TextFrame& frame) {
  State& s = *state_;
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.restored) return;
  if (s.hasFrame && frame == s.last) return;
  s.last = frame;
  s.hasFrame = true;
  s.CheckSize();
  s.Draw();
}

std::string WindowsConsoleTerminal::PollKey(int timeoutMs) {
  State& s = *state_;
  ULONGLONG deadline = GetTickCount64() + ULONGLONG(std::max(timeoutMs, 0));
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      if (s.restored) return "";
      s.CheckSize();
      // While the screen cannot be seen only ESC is taken: it leaves as on any screen, also
      // where the console never tells of a larger window.
      if (s.tooSmall)
        std::erase_if(s.keys, [](const std::string& key) { return key != keys::kEsc; });
      if (!s.keys.empty()) {
        std::string key = std::move(s.keys.front());
        s.keys.pop_front();
        return key;
      }
    }
    ULONGLONG now = GetTickCount64();
    DWORD wait = now >= deadline ? 0 : DWORD(deadline - now);
    DWORD woken = WaitForSingleObject(s.input, wait);
    if (woken == WAIT_TIMEOUT) return "";
    INPUT_RECORD records[32];
    DWORD count = 0;
    if (woken != WAIT_OBJECT_0 || !ReadConsoleInputW(s.input, records, 32, &count)) {
      // The console is gone: the program ends as on a hang-up.
      {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.Restore();
      }
      RemoveSignalExitFiles();
      ExitProcess(129);
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    for (DWORD i = 0; i < count; ++i) {
      const INPUT_RECORD& record = records[i];
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
        s.window = {0, 0};  // measure again and repaint
        continue;
      }
      if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
      const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
      std::string key = ConsoleKeyString(
          {event.wVirtualKeyCode, char16_t(event.uChar.UnicodeChar), event.dwControlKeyState});
      if (key.empty()) continue;
      for (WORD n = std::max<WORD>(event.wRepeatCount, 1); n > 0; --n) s.keys.push_back(key);
    }
  }
}

void WindowsConsoleTerminal::DiscardTypedKeys() {
  State& s = *state_;
  std::lock_guard<std::mutex> lock(s.mutex);
  s.keys.clear();
  // After Restore the console's input belongs to the shell again, so only the queue here is
  // emptied.
  if (!s.restored) FlushConsoleInputBuffer(s.input);
}

double WindowsConsoleTerminal::Clock() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  // Seconds since local midnight: 01:02:03.500 gives 3600 + 120 + 3 + 0.5 = 3723.5. The value
  // falls back to 0 at midnight, so a difference taken across it is negative.
  return now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
}

void WindowsConsoleTerminal::Finish() {
  SetInterruptCleanup({});
  State& s = *state_;
  s.StopWatchingSize();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.restored) return;
  s.Restore();
  if (s.hasFrame) s.PrintFinalScreen();
}

std::unique_ptr<Terminal> OpenHostTerminal(std::string* problem) {
  return WindowsConsoleTerminal::Open(problem);
}
