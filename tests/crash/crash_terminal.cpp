#include "crash_terminal.h"

#include "scripted_terminal.h"

namespace {

// The picker's line about the category it asks for.
constexpr const char* kPickerText = " on the category table.";

}  // namespace

CrashTerminal::CrashTerminal(std::vector<std::string> keys, std::vector<std::string> pickerAnswer)
    : keys_(keys.begin(), keys.end()), answer_(std::move(pickerAnswer)) {}

void CrashTerminal::Present(const TextFrame& frame) {
  std::string screen;
  for (const TextRow& row : frame) {
    for (const TextCell& cell : row) screen += char(cell.byte);
    screen += '\n';
  }
  // The picker asks about one category of one recipe in the two lines above kPickerText's end:
  // when they change, it asks anew.
  size_t at = screen.find(kPickerText);
  std::string asking;
  if (at != std::string::npos) {
    size_t start = screen.rfind('\n', screen.rfind('\n', at) - 1);
    asking = screen.substr(start, at - start);
  }
  if (!asking.empty() && asking != asking_) {
    ++pickerShown_;
    answering_.assign(answer_.begin(), answer_.end());
  }
  asking_ = asking;
  if (screen != screens_.back()) screens_.push_back(std::move(screen));
}

std::string CrashTerminal::PollKey(int timeoutMs) {
  now_ += timeoutMs / 1000.0 + 0.001;
  std::deque<std::string>& from = answering_.empty() ? keys_ : answering_;
  if (from.empty()) throw ScriptExhausted();
  std::string key = std::move(from.front());
  from.pop_front();
  return key;
}

bool CrashTerminal::Showed(const std::string& text) const {
  for (const std::string& screen : screens_)
    if (screen.find(text) != std::string::npos) return true;
  return false;
}
