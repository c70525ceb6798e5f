#pragma once

#include <ostream>
#include <string>
#include <string_view>

// The output and error streams of a run from the command line. A write that fails is never lost
// quietly: the run counts as failed, and a failure of the output stream is said on the error
// stream, as "gmlw: write error: No space left on device", where that stream still works.
class OutputStreams {
 public:
  // name: the program's name, which begins the write-error line. A stream given a failure
  // (an errno value) counts as failed from the start, once something is written to it.
  OutputStreams(std::ostream& out, std::ostream& err, std::string name, int outFailure = 0,
                int errFailure = 0);
  // The process's standard output and error. One that was closed at the start counts as failed
  // ("Bad file descriptor"), and its place is filled, so that no file the run opens takes it.
  static OutputStreams Standard(std::string name);

  const std::string& Name() const { return name_; }
  void Out(std::string_view text) { Write(out_, text); }
  void Err(std::string_view text) { Write(err_, text); }
  // Writes out what the error stream holds (a line written in pieces shows at once).
  void FlushErr() { Flush(err_); }
  // Flushes both streams and says what failed; false when a write to either has failed.
  bool Finish();

 private:
  struct Stream {
    std::ostream& os;
    int failure;  // errno of the first failure, 0 while none
    bool used = false;
  };
  void Write(Stream& stream, std::string_view text);
  void Flush(Stream& stream);
  void Check(Stream& stream);

  Stream out_, err_;
  std::string name_;
  bool finished_ = false, delivered_ = true;
};
