#include "thread_start.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "file_system.h"
#include "signal_hold.h"

// A thread the system refuses (here: no address space left for its stack) is error 7, never an
// exception the error trap does not know.
TEST(StartThread, ARefusedThreadIsErrorSeven) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlim_t room = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(1) << 20);
    struct rlimit limit = {room, room};
    if (pages == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
    try {
      StartThread([] {}).join();
      ::_exit(1);
    } catch (const TrappedError& error) {
      ::_exit(error.code == 7 ? 0 : 2);
    } catch (...) {
      ::_exit(4);
    }
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(StartThread, TheThreadHoldsTheInterruptsAndTheCallerDoesNot) {
  bool held = false;
  StartThread([&] { held = InterruptsHeldHere(); }).join();
  EXPECT_TRUE(held);
  EXPECT_FALSE(InterruptsHeldHere());
}
