#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "worker_pool.h"

// Makes items 0 to count - 1 on every thread of the pool, the caller's too, a wave of them at a
// time, each into a slot of its own, and hands each to take(item, slot) in order on the calling
// thread while the pool makes the next wave. Memory stays bounded by two waves of slots whatever
// the number of items, and with few threads none waits while another makes an item the caller
// needs next. A maker's exception is thrown here.
template <class Slot, class Make, class Take>
void MakeInWaves(WorkerPool& pool, size_t count, size_t wave, Make&& make, Take&& take) {
  std::vector<Slot> slots[2] = {std::vector<Slot>(wave), std::vector<Slot>(wave)};
  // After the slots, so a wave still being made is waited for before they go.
  WorkerPool::Job job;
  auto start = [&](size_t first) {
    std::vector<Slot>& into = slots[first / wave % 2];
    pool.Start(job, std::min(wave, count - first),
               [&make, &into, first](size_t i) { make(first + i, into[i]); });
  };
  if (count > 0) start(0);
  for (size_t first = 0; first < count; first += wave) {
    pool.Wait(job);
    if (first + wave < count) start(first + wave);
    std::vector<Slot>& made = slots[first / wave % 2];
    for (size_t i = 0; i < std::min(wave, count - first); ++i) take(first + i, made[i]);
  }
}
