// The standard streams of a POSIX process.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "output_streams.h"

namespace {

// EBADF when the descriptor was closed at the start, 0 otherwise. A closed one is filled with
// /dev/null: the next file opened would take its number, and what is meant for the stream would
// go into that file.
int FillIfClosed(int fd) {
  if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) return 0;
  int null = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  if (null >= 0 && null != fd) {
    dup2(null, fd);
    close(null);
  }
  return EBADF;
}

}  // namespace

OutputStreams OutputStreams::Standard(std::string name) {
  FillIfClosed(STDIN_FILENO);
  int outFailure = FillIfClosed(STDOUT_FILENO);
  int errFailure = FillIfClosed(STDERR_FILENO);
  return OutputStreams(std::cout, std::cerr, std::move(name), outFailure, errFailure);
}
