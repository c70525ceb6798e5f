/*
 * Check records a stream's first failure, after which Write and Flush skip that stream; Finish
 * flushes both, reports lost output on the error stream and keeps its verdict for later calls.
 */
#include "output_streams.h"

#include <cerrno>
#include <cstring>

OutputStreams::OutputStreams(std::ostream& out, std::ostream& err, std::string name, int outFailure,
                             int errFailure)
    : out_{out, outFailure}, err_{err, errFailure}, name_(std::move(name)) {}

bool OutputStreams::Finish() {
  if (finished_) return delivered_;
  finished_ = true;
  Flush(out_);
  Flush(err_);
  // A stream closed at the start fails the run only if something was written to it.
  bool outLost = out_.used && out_.failure != 0;
  if (outLost) {
    Err(name_ + ": write error: " + std::strerror(out_.failure) + "\n");
    Flush(err_);
  }
  delivered_ = !outLost && !(err_.used && err_.failure != 0);
  return delivered_;
}

void OutputStreams::Write(Stream& stream, std::string_view text) {
  stream.used = true;
  if (stream.failure != 0) return;
  // Cleared so Check cannot take an older error for this write's reason.
  errno = 0;
  stream.os.write(text.data(), std::streamsize(text.size()));
  Check(stream);
}

void OutputStreams::Flush(Stream& stream) {
  if (stream.failure != 0) return;
  errno = 0;
  stream.os.flush();
  Check(stream);
}

void OutputStreams::Check(Stream& stream) {
  // The system's reason where it gave one; a stream can fail without one.
  if (!stream.os) stream.failure = errno != 0 ? errno : EIO;
}
