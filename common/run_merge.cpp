#include "run_merge.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <string_view>

#include "file_system.h"
#include "large_buffer.h"
#include "line_files.h"
#include "worker_pool.h"

namespace {

constexpr size_t kMinBufferBytes = size_t(4) << 10;
constexpr size_t kMaxBufferBytes = size_t(8) << 20;
// Open files of one merge, well below the usual limit of the process.
constexpr size_t kMaxHandles = 256;

// A min-heap of readers by their current line.
class MergeHeap {
 public:
  void Clear() { heap_.clear(); }
  // Only appends; the heap order holds again after Build, which must come before Top.
  void Push(LineReader* reader) { heap_.push_back(reader); }
  void Build() {
    // Leaves are already heaps, so sifting starts at the last parent: with 5 readers, at index 1,
    // then 0.
    for (size_t i = heap_.size() / 2; i-- > 0;) SiftDown(i);
  }
  bool Empty() const { return heap_.empty(); }
  LineReader& Top() { return *heap_.front(); }
  // After the top reader moved on: back into place, or out when it has ended.
  void Advanced(bool hasLine) {
    if (!hasLine) {
      // The last reader fills the gap at the root and is then sifted down. With a single reader
      // this leaves the heap empty.
      heap_.front() = heap_.back();
      heap_.pop_back();
    }
    if (!heap_.empty()) SiftDown(0);
  }

 private:
  static bool Before(const LineReader* a, const LineReader* b) {
    return std::string_view(a->Line(), a->Length()) < std::string_view(b->Line(), b->Length());
  }
  void SiftDown(size_t i) {
    size_t size = heap_.size();
    for (;;) {
      size_t smallest = i, left = 2 * i + 1, right = left + 1;
      if (left < size && Before(heap_[left], heap_[smallest])) smallest = left;
      if (right < size && Before(heap_[right], heap_[smallest])) smallest = right;
      if (smallest == i) return;
      std::swap(heap_[i], heap_[smallest]);
      i = smallest;
    }
  }
  std::vector<LineReader*> heap_;
};

}  // namespace

SortedRun MergeRuns(FileSystem& files, const std::vector<SortedRun>& runs,
                    const std::string& target, size_t memoryBudget, WorkerPool& pool) {
  // Takes at least one run, and as many bounds in each run as in the first.
  size_t ranges = runs.front().bounds.size() - 1;
  SortedRun merged{target, std::vector<std::uint64_t>(ranges + 1, 0)};
  // Range p starts after everything the runs hold before it: bounds 0, 12, 18 and 0, 5, 30 add up
  // to 0, 17, 48.
  for (const SortedRun& run : runs)
    for (size_t p = 0; p <= ranges; ++p) merged.bounds[p] += run.bounds[p];

  // A handle and a buffer for each run, and one of each for the output. With 31 runs that is 32
  // per task, so at most 8 tasks.
  size_t perTask = runs.size() + 1;
  size_t tasks = std::clamp<size_t>(std::min(size_t(pool.Size()), ranges), 1,
                                    std::max<size_t>(1, kMaxHandles / perTask));
  size_t bufferBytes =
      std::clamp(memoryBudget / (tasks * perTask), kMinBufferBytes, kMaxBufferBytes);
  // Every task has its own handles, all opened here: a new output handle must not cut what
  // the first one made.
  std::vector<std::unique_ptr<FileHandle>> outputs;
  std::vector<std::vector<std::unique_ptr<FileHandle>>> inputs(tasks);
  for (size_t t = 0; t < tasks; ++t) {
    outputs.push_back(files.Open(target, t == 0 ? OpenMode::kWrite : OpenMode::kReadWrite));
    for (const SortedRun& run : runs) inputs[t].push_back(files.Open(run.name, OpenMode::kRead));
  }

  // Tasks take the next range as they finish one, so uneven ranges do not leave threads idle.
  std::atomic<size_t> nextRange{0};
  pool.Run(tasks, [&](size_t t) {
    std::vector<std::unique_ptr<LineReader>> readers;
    for (auto& input : inputs[t])
      readers.push_back(std::make_unique<LineReader>(*input, bufferBytes));
    LargeBuffer buffer(bufferBytes);
    LineWriter out(*outputs[t], 0, buffer);
    MergeHeap heap;
    for (size_t p = nextRange++; p < ranges; p = nextRange++) {
      out.MoveTo(merged.bounds[p]);
      heap.Clear();
      for (size_t r = 0; r < runs.size(); ++r) {
        readers[r]->Reset(runs[r].bounds[p], runs[r].bounds[p + 1]);
        // A run with no lines in this range stays out of the heap.
        if (readers[r]->Next()) heap.Push(readers[r].get());
      }
      heap.Build();
      while (!heap.Empty()) {
        LineReader& top = heap.Top();
        out.Add(top.Line(), top.Length());
        // The reference is to the reader, not to its heap slot, so it stays valid while the heap
        // is reordered.
        heap.Advanced(top.Next());
      }
    }
    out.Flush();
  });
  for (auto& output : outputs) output->Close();
  for (auto& task : inputs)
    for (auto& input : task) input->Close();
  return merged;
}
