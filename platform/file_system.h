#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "error_code.h"

// Every failing file, screen or data operation throws this, carrying a code of the programs'
// message table (1..76): an ErrorCode.
struct TrappedError {
  int code;
};

// The bytes of a file seen in place, read-only, for reads at random places without a system call
// each. The file must not shrink while the view lives.
class FileView {
 public:
  virtual ~FileView() = default;
  virtual const unsigned char* Data() const = 0;
  virtual std::uint64_t Size() const = 0;
};

// While a file is written around the page cache (FileHandle::WriteUncached), every write starts
// at a multiple of this many bytes, from memory aligned the same way, and is a multiple of it
// long.
constexpr size_t kUncachedAlign = 4096;

enum class OpenMode {
  kRead,       // an existing file, for reading
  kWrite,      // created or cut to nothing, for writing
  kAppend,     // created when missing, writes go to its end, nothing is cut
  kReadWrite,  // created when missing, read and written in place, nothing is cut
};

// An open file. Every failure throws TrappedError.
class FileHandle {
 public:
  virtual ~FileHandle() = default;
  // Reads up to size bytes at offset; fewer at the end of the file.
  virtual size_t ReadAt(std::uint64_t offset, void* buffer, size_t size) = 0;
  virtual void WriteAt(std::uint64_t offset, const void* data, size_t size) = 0;
  virtual void Append(const void* data, size_t size) = 0;
  virtual std::uint64_t Length() = 0;
  // Makes what was written durable on the disk.
  virtual void Sync() = 0;
  // Closes the file; a failure to close is reported. The destructor closes quietly.
  virtual void Close() = 0;
  // Asks for what is written from now on to go to the disk without filling the page cache
  // (for a large file written once and not read back soon: filling fresh page cache costs more
  // than the disk does); false turns it off again. Returns whether writes now go around the
  // cache, with the alignment kUncachedAlign asks for. Where the system cannot, nothing changes.
  virtual bool WriteUncached(bool on) {
    (void)on;
    return false;
  }
  // A view of the first length bytes of a file opened for reading; nullptr where the file
  // cannot be seen that way (the caller then reads with ReadAt).
  virtual std::unique_ptr<FileView> View(std::uint64_t length) {
    (void)length;
    return nullptr;
  }
};

// Files named by DOS path texts ("C:\MM\INDEX.MME", ".\TMP001.TXT", "/HOME/ME/MM/INDEX.MME").
// Every failure throws TrappedError.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual std::unique_ptr<FileHandle> Open(const std::string& path, OpenMode mode) = 0;
  // The length of a file; nullopt when the file is missing but its folder can be reached.
  // A folder that cannot be reached throws.
  virtual std::optional<std::uint64_t> FileLength(const std::string& path) = 0;
  virtual void Delete(const std::string& path) = 0;
  // Renames within the file system; never replaces an existing file (code 58).
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  // Renames, replacing the target at once if it exists.
  virtual void Replace(const std::string& from, const std::string& to) = 0;
  // The same for scratch files, which a crash may lose: the change need not be on the disk
  // before they return (waiting for that can take a second on a busy disk).
  virtual void DeleteScratch(const std::string& path) { Delete(path); }
  virtual void ReplaceScratch(const std::string& from, const std::string& to) { Replace(from, to); }

  bool Exists(const std::string& path) { return FileLength(path).has_value(); }
};
