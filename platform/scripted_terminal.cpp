/*
 * Plays a queue of scripted steps: the builder calls append to its end, and PollKey takes from its
 * front while moving the fake clock. A step with an empty key is a pause.
 */
#include "scripted_terminal.h"

ScriptedTerminal& ScriptedTerminal::Type(std::string_view text) {
  for (char c : text) script_.push_back({std::string(1, c)});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Key(std::string key) {
  script_.push_back({std::move(key)});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::TypedAhead(std::string key) {
  script_.push_back({std::move(key), 0, true});
  return *this;
}

// Stops at the first step not typed ahead, so marked keys behind it stay queued.
void ScriptedTerminal::DiscardTypedKeys() {
  while (!script_.empty() && script_.front().typedAhead) script_.pop_front();
}

ScriptedTerminal& ScriptedTerminal::Extended(int scanCode) {
  return Key(keys::Extended(scanCode));
}

ScriptedTerminal& ScriptedTerminal::Pause(double seconds) {
  script_.push_back({"", seconds});
  return *this;
}

void ScriptedTerminal::Present(const TextFrame& frame) {
  frames_.push_back(frame);
}

const TextFrame& ScriptedTerminal::LastFrame() const {
  static const TextFrame kBlank{};
  return frames_.empty() ? kBlank : frames_.back();
}

std::string ScriptedTerminal::PollKey(int timeoutMs) {
  if (script_.empty()) throw ScriptExhausted();
  Step& step = script_.front();
  if (step.key.empty()) {
    // The end is set on the first poll only; a 0.25 s pause polled with 100 ms ends on the third
    // poll, which still returns no key.
    if (pauseEnd_ < 0) pauseEnd_ = now_ + step.pauseSeconds;
    now_ += timeoutMs / 1000.0;
    if (now_ >= pauseEnd_) {
      pauseEnd_ = -1;
      script_.pop_front();
    }
    return "";
  }
  std::string key = std::move(step.key);
  script_.pop_front();
  now_ += 0.001;
  return key;
}
