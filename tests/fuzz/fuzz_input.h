#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A fuzz input taken apart front to back: a few choice bytes, then the rest as file bytes.
// Past the end every byte reads as zero, so each input means something.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, size_t size) : data_(data), size_(size) {}

  unsigned Byte() { return at_ < size_ ? data_[at_++] : 0; }
  unsigned Word() {
    unsigned low = Byte();
    return low | Byte() << 8;
  }
  // The next count bytes (fewer at the end).
  std::string Bytes(size_t count) {
    size_t n = count < size_ - at_ ? count : size_ - at_;
    std::string out(reinterpret_cast<const char*>(data_) + at_, n);
    at_ += n;
    return out;
  }
  std::string Rest() { return Bytes(size_ - at_); }

 private:
  const std::uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};
