#pragma once

#include <cerrno>
#include <streambuf>

// A stream buffer on a device that takes nothing, as a full disk does: every write fails with
// ENOSPC, the way the system's own write would.
class FullDevice : public std::streambuf {
 protected:
  int_type overflow(int_type) override {
    errno = ENOSPC;
    return traits_type::eof();
  }
  std::streamsize xsputn(const char*, std::streamsize) override {
    errno = ENOSPC;
    return 0;
  }
};
