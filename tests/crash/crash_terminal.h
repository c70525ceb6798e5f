#pragma once

#include <deque>
#include <string>
#include <vector>

#include "terminal.h"

// The terminal of a whole run after a power cut, as a user would type at it: a queue of keys,
// and the answer to the category picker whenever it opens, since whether it opens depends on
// what the disk kept. It keeps the texts of every frame shown, one line per row, to be searched.
class CrashTerminal : public Terminal {
 public:
  CrashTerminal(std::vector<std::string> keys, std::vector<std::string> pickerAnswer);

  void Present(const TextFrame& frame) override;
  // Throws ScriptExhausted when no key is left.
  std::string PollKey(int timeoutMs) override;
  double Clock() override { return now_; }

  bool Showed(const std::string& text) const;
  // How often the picker opened.
  int PickerShown() const { return pickerShown_; }
  size_t PendingKeys() const { return keys_.size(); }
  const std::string& LastScreen() const { return screens_.back(); }

 private:
  std::deque<std::string> keys_;
  std::vector<std::string> answer_;
  std::deque<std::string> answering_;
  std::vector<std::string> screens_ = {""};
  std::string asking_;  // what the picker asks, while it is shown
  int pickerShown_ = 0;
  double now_ = 36000.0;
};
