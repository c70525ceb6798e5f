#include "program.h"

void Program::Show() {
  if (screen.Version() == shownVersion_) return;
  terminal.Present(screen.Frame());
  shownVersion_ = screen.Version();
  lastShown_ = terminal.Clock();
}

void Program::ShowThrottled(double percent) {
  // Reading the clock costs more than a record; look at it only now and then.
  if (++throttleCalls_ % 256 != 0 && lastShown_ >= 0) return;
  double now = terminal.Clock();
  if (now - lastShown_ >= 1.0 / 30 || now < lastShown_) {
    Show();
    if (percent >= 0) terminal.ReportProgress(percent);
  }
}

std::string Program::ReadKey(Paste paste) {
  Show();
  std::string key = terminal.PollKey(20);
  if (paste == Paste::kIgnored && keys::IsPaste(key)) return "";
  return key;
}
