#pragma once

// How the benchmarks time a program against its reference command: each side a child process
// of its own, the two sides interleaved in pairs, and every pair timed twice: once after a
// pause before each side (a user spends seconds on the screens before a run starts, and memory
// freed before that pause has gone back to the host: touching fresh memory is then slow), and
// once back to back. Both figures are printed, medians of the runs.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace bench {

struct Measure {
  double seconds = 0;
  long peakKiB = 0;      // the whole resident set, mapped file pages included
  long peakAnonKiB = 0;  // the process's own memory, sampled while it runs
  int status = 0;
};

// The process's own memory (not the file pages it has mapped) as /proc shows it now.
inline long AnonymousKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("RssAnon:", 0) == 0) return std::atol(line.c_str() + 8);
  return 0;
}

// Runs child() in a child process and measures it. What earlier runs wrote is put on the disk
// first, so neither side waits for the other's writing.
template <class Child>
Measure InChild(Child child) {
  ::sync();
  // Nothing buffered may be copied into the child, which would print it again.
  std::fflush(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(1);
  }
  if (pid == 0) {
    std::fflush(nullptr);
    ::_exit(child());
  }
  int status = 0;
  struct rusage usage {};
  long anon = 0;
  while (::wait4(pid, &status, WNOHANG, &usage) == 0) {
    anon = std::max(anon, AnonymousKiB(pid));
    ::usleep(2000);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {seconds, usage.ru_maxrss, anon, WIFEXITED(status) ? WEXITSTATUS(status) : 128};
}

// Runs a command (argv[0] found on PATH) as a child and measures it.
inline Measure Command(const std::vector<std::string>& argv, bool cLocale) {
  return InChild([&] {
    if (cLocale) ::setenv("LC_ALL", "C", 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    return 127;
  });
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The seconds to pause before each timed run: BENCH_PAUSE, 3 when unset.
inline double PauseSeconds() {
  const char* text = std::getenv("BENCH_PAUSE");
  double pause = text ? std::atof(text) : 3;
  return pause < 0 ? 0 : pause;
}

struct Side {
  std::vector<double> paused, backToBack;
  long peakKiB = 0, peakAnonKiB = 0;
  void Add(const Measure& m, bool afterPause) {
    (afterPause ? paused : backToBack).push_back(m.seconds);
    peakKiB = std::max(peakKiB, m.peakKiB);
    peakAnonKiB = std::max(peakAnonKiB, m.peakAnonKiB);
  }
};

struct PairedResult {
  Side program, reference;
};

// runs rounds of: pause, program; pause, reference; then program and reference back to back.
// A side that fails (status not 0) ends the benchmark. Each line of the progress is printed.
inline PairedResult RunPairs(int runs, const std::function<Measure()>& program,
                             const std::function<Measure()>& reference) {
  PairedResult result;
  double pause = PauseSeconds();
  auto timed = [](const std::function<Measure()>& side, const char* name) {
    Measure m = side();
    if (m.status != 0) {
      std::fprintf(stderr, "bench: %s ended with status %d\n", name, m.status);
      std::exit(1);
    }
    return m;
  };
  auto sleep = [&] { std::this_thread::sleep_for(std::chrono::duration<double>(pause)); };
  for (int r = 0; r < runs; ++r) {
    sleep();
    Measure p = timed(program, "the program");
    sleep();
    Measure q = timed(reference, "the reference");
    Measure p2 = timed(program, "the program");
    Measure q2 = timed(reference, "the reference");
    result.program.Add(p, true);
    result.reference.Add(q, true);
    result.program.Add(p2, false);
    result.reference.Add(q2, false);
    std::printf("  run %d: paused %.3f s / %.3f s (%.2f); back to back %.3f s / %.3f s (%.2f)\n",
                r + 1, p.seconds, q.seconds, p.seconds / q.seconds, p2.seconds, q2.seconds,
                p2.seconds / q2.seconds);
    std::fflush(stdout);
  }
  return result;
}

// The two medians and their ratio, for both ways of running.
inline void PrintPairs(const PairedResult& r, const char* program, const char* reference) {
  double pause = PauseSeconds();
  double p = Median(r.program.paused), q = Median(r.reference.paused);
  double p2 = Median(r.program.backToBack), q2 = Median(r.reference.backToBack);
  std::printf("median after a %.0f s pause: %s %.3f s, %s %.3f s, ratio %.2f\n", pause, program, p,
              reference, q, p / q);
  std::printf("median back to back:        %s %.3f s, %s %.3f s, ratio %.2f\n", program, p2,
              reference, q2, p2 / q2);
  std::printf(
      "peak memory: %s %.1f MiB own (%.1f MiB resident), %s %.1f MiB own (%.1f MiB "
      "resident)\n",
      program, r.program.peakAnonKiB / 1024.0, r.program.peakKiB / 1024.0, reference,
      r.reference.peakAnonKiB / 1024.0, r.reference.peakKiB / 1024.0);
  char load[128] = "";
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (!std::fgets(load, sizeof load, f)) load[0] = 0;
    std::fclose(f);
  }
  std::printf("load average: %s", load[0] ? load : "unknown\n");
}

}  // namespace bench
