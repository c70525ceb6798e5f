#include "large_buffer.h"

#include <sys/mman.h>

#include <cerrno>
#include <new>

// The pages are mapped in 4 KiB pages, never huge ones: memory the system has just taken back
// from this or another process is slow to touch again, and a huge page costs that for 2 MiB at
// once, of which a buffer may use little (a fresh huge-page buffer after a pause in front of
// the screens takes several times longer to fill than one of small pages). They are populated
// at once, which costs one call rather than a fault per page.
LargeBuffer::LargeBuffer(size_t bytes) : size_(bytes) {
  if (bytes == 0) return;
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_NOHUGEPAGE
  ::madvise(p, bytes, MADV_NOHUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
  // Not enough memory for it all is running out of memory now, not when a page is touched.
  if (::madvise(p, bytes, MADV_POPULATE_WRITE) != 0 && errno == ENOMEM) {
    ::munmap(p, bytes);
    throw std::bad_alloc();
  }
#endif
  data_ = static_cast<char*>(p);
}

void LargeBuffer::Release() {
  if (data_) ::munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
}
