#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "terminal.h"

// Thrown when a program polls for a key after the script has run out, so a test never hangs.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script has run out") {}
};

// A terminal for tests: keys come from a queue, time from a fake clock that moves only while
// keys are polled, and every presented frame is kept.
class ScriptedTerminal : public Terminal {
 public:
  // Each character of text is one ordinary key.
  ScriptedTerminal& Type(std::string_view text);
  // One key string as ReadKey returns it.
  ScriptedTerminal& Key(std::string key);
  // A key typed ahead, while the program was busy: DiscardTypedKeys throws it away.
  ScriptedTerminal& TypedAhead(std::string key);
  // An extended key: NUL followed by the scan code.
  ScriptedTerminal& Extended(int scanCode);
  // No key for this long (fake seconds).
  ScriptedTerminal& Pause(double seconds);

  void Present(const TextFrame& frame) override;
  std::string PollKey(int timeoutMs) override;
  double Clock() override { return now_; }
  void DiscardTypedKeys() override;
  void Finish() override { finished_ = true; }

  const std::vector<TextFrame>& Frames() const { return frames_; }
  // The last presented frame (a blank frame before the first).
  const TextFrame& LastFrame() const;
  size_t PendingKeys() const { return script_.size(); }
  bool Finished() const { return finished_; }

 private:
  struct Step {
    std::string key;  // empty for a pause
    double pauseSeconds = 0;
    bool typedAhead = false;
  };
  std::deque<Step> script_;
  std::vector<TextFrame> frames_;
  double now_ = 36000.0;
  double pauseEnd_ = -1;
  bool finished_ = false;
};
