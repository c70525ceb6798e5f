#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "error_code.h"

// Every failing file, screen or data operation throws this, carrying a code of the programs'
// message table (1..76): an ErrorCode; and, for a file operation, the path text of the file it
// was given.
struct TrappedError {
  int code;
  std::string file = {};
};

// Which file or folder a name stands for: two names of one identity are one file (POSIX: the
// device and the inode; Windows: the volume serial number and the file index).
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t node = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
  friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

// Who may use a file, as the host keeps it.
struct FileAccess {
  std::uint32_t mode = 0644;  // the permission bits (POSIX 0777; Windows: 0444 when read-only)
  std::uint32_t owner = 0;    // user and group ids (0 where the host has none)
  std::uint32_t group = 0;
  bool writable = true;  // this process may write the file: it is not write-protected
};

// How another run may share a folder this one locks: readers share, a writer is alone.
enum class LockKind { kShared, kExclusive };

// A lock on a folder, held until the object goes; the system drops it when the process ends,
// so no lock outlives its program. The file system that made it must outlive it.
class FolderLock {
 public:
  virtual ~FolderLock() = default;
  // The folder it locks.
  virtual FileIdentity Folder() const = 0;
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

// Every mode opens only a plain file: a link, pipe, device or folder in its place is refused
// (75) and never opened in a way that could wait.
enum class OpenMode {
  kRead,  // an existing file, for reading
  // Made new for writing: a file of that name is removed first, and the new one is created
  // exclusively, never through a link.
  kWrite,
  // As kWrite, but only its owner may open it until SetAccess gives it other rights.
  kWritePrivate,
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
  // Makes what was written durable on the disk (the file's name: FileSystem::FlushFolder).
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
  // Asks the system to begin writing what was written to this part of the file out to the
  // disk now, without waiting for it: Sync then waits only for what is still on its way. A
  // request, not a flush: nothing is promised, and nothing fails.
  virtual void StartWriteBack(std::uint64_t offset, std::uint64_t length) {
    (void)offset;
    (void)length;
  }
  // The file's identity and access, and giving it another file's access: the permission bits,
  // and the owner and group where the process may set them (a refused owner is no failure).
  virtual FileIdentity Identity() = 0;
  virtual FileAccess Access() = 0;
  virtual void SetAccess(const FileAccess& access) = 0;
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
  // A folder that cannot be reached throws, and so does a name that is not a plain file (75).
  virtual std::optional<std::uint64_t> FileLength(const std::string& path) = 0;
  // The identity of what a name stands for, a link itself rather than its target; nullopt when
  // the name is missing but its folder can be reached.
  virtual std::optional<FileIdentity> IdentityOf(const std::string& path) = 0;
  // The identity of a folder named by a path text such as "DB\" or ".\" (links followed).
  virtual FileIdentity FolderIdentity(const std::string& folderPath) = 0;
  // Whether this process may make, rename and remove files in a folder (its rights, or a
  // read-only file system, may forbid it); true where the host cannot tell. A folder that
  // cannot be reached throws.
  virtual bool FolderWritable(const std::string& folderPath) {
    (void)folderPath;
    return true;
  }
  // Locks a folder without waiting; nullptr when another program holds a lock that excludes
  // this one. Locks asked for twice on one folder through this file system are one lock (the
  // stronger kind), so a run may ask for each of its folders without minding which are one.
  virtual std::unique_ptr<FolderLock> LockFolder(const std::string& folderPath, LockKind kind) = 0;
  // A path text that names, from now on, exactly the entry the path names now (or, for a name
  // not there, the upper-case name that a new file would get): handed back to this file
  // system it never resolves to another entry whose name differs only in case, also once this
  // one has gone. Where the host itself ignores case the path text serves as it is.
  virtual std::string FixedName(const std::string& path) { return path; }
  // The full name the host gives what a path text names, for a person or a script to find it
  // by; a file system of no host gives the path text itself.
  virtual std::string HostName(const std::string& path) { return path; }
  // Deletes and renames take effect at once for every program, but a power cut may undo them
  // until their folder is flushed (FlushFolder).
  virtual void Delete(const std::string& path) = 0;
  // Renames within the file system; never replaces an existing file (code 58).
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  // Renames, replacing the target at once if it exists.
  virtual void Replace(const std::string& from, const std::string& to) = 0;
  // The same for scratch files, which a crash may lose: where a rename waits for the disk
  // (Windows writes Rename and Replace through), these do not.
  virtual void DeleteScratch(const std::string& path) { Delete(path); }
  virtual void ReplaceScratch(const std::string& from, const std::string& to) { Replace(from, to); }
  // Makes what was created, renamed and deleted in a folder ("DB\", ".\") durable: on the disk,
  // so that a power cut keeps it. Where the system cannot flush a folder it does nothing, and
  // the renames that must last are written through instead (Windows).
  virtual void FlushFolder(const std::string& folderPath) = 0;

  // Asks the system to let go of what its page cache holds of a plain file (its bytes stay as
  // they are on the disk): for a large file about to be deleted, so that its memory serves
  // what is written next and its deletion does not pay for it. A request, not an operation on
  // the file: nothing fails, and it may do nothing.
  virtual void DropCache(const std::string& path) { (void)path; }

  bool Exists(const std::string& path) { return FileLength(path).has_value(); }
};
