/*
 * Carries out the FileSystem calls with POSIX system calls. A path text first goes through
 * HostPath, which finds the host entry it names; the system call then works on that host path, and
 * a failure leaves as a TrappedError naming the path as Shown gives it. Open looks at the entry
 * before and after opening it and hands the descriptor to a HostFile, which owns it from then on.
 * Folder locks are shared state: locks_ keeps one descriptor and a count for each folder identity,
 * guarded by locksMutex_, and a HostFolderLock gives its count back through Release.
 */
#include "host_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <vector>

#include "ascii_case.h"
#include "dos_path.h"
#include "error_codes.h"

namespace {

// What a name that is no plain file gives when a file is wanted.
constexpr int kNotPlainFile = ErrorCode::kPathFileAccessError;

// Works on the text alone: "DB/X" gives "DB", "/X" gives "/", "X" gives ".". Callers that mean a
// folder itself pass "DB/.", whose parent is then "DB".
std::string ParentOf(const std::string& hostPath) {
  size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return hostPath.substr(0, slash);
}

// Follows links, so a link to a folder counts as one. A failure of stat for whatever reason counts
// as no folder.
bool IsFolder(const std::string& hostPath) {
  struct stat st;
  return ::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Owns a mapping made by HostFile::View. The mapping does not depend on the descriptor, so a view
// stays usable after its file is closed; size_ must be the mapped length, since munmap needs it.
class MappedView : public FileView {
 public:
  MappedView(void* data, std::uint64_t size) : data_(data), size_(size) {}
  ~MappedView() override { ::munmap(data_, size_t(size_)); }
  const unsigned char* Data() const override { return static_cast<const unsigned char*>(data_); }
  std::uint64_t Size() const override { return size_; }

 private:
  void* data_;
  std::uint64_t size_;
};

class HostFile : public FileHandle {
 public:
  // Takes over fd. hostPath is kept for the access check in Access, path for the errors.
  HostFile(int fd, std::string hostPath, std::string path)
      : fd_(fd), hostPath_(std::move(hostPath)), path_(std::move(path)) {}
  ~HostFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  // pread may return less than asked, so it is repeated until the buffer is full or the file ends.
  // With 100 bytes in the file, offset 90 and size 20, the first call gives 10, the next 0, and
  // the result is 10.
  size_t ReadAt(std::uint64_t offset, void* buffer, size_t size) override {
    char* out = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < size) {
      ssize_t n = ::pread(fd_, out + done, size - done, off_t(offset + done));
      if (n < 0) {
        // A signal came before any byte was moved: the same range is asked for again.
        if (errno == EINTR) continue;
        Fail();
      }
      if (n == 0) break;
      done += size_t(n);
    }
    return done;
  }

  void WriteAt(std::uint64_t offset, const void* data, size_t size) override {
    const char* in = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
      ssize_t n = ::pwrite(fd_, in + done, size - done, off_t(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        Fail();
      }
      done += size_t(n);
    }
  }

  // Writes at the descriptor's own position, which ReadAt and WriteAt leave alone. In a file
  // opened with kAppend the system moves to the end before each write.
  void Append(const void* data, size_t size) override {
    const char* in = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
      ssize_t n = ::write(fd_, in + done, size - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        Fail();
      }
      done += size_t(n);
    }
  }

  std::uint64_t Length() override { return std::uint64_t(Stat().st_size); }

  void Sync() override {
    if (::fsync(fd_) != 0) Fail();
  }

  FileIdentity Identity() override {
    struct stat st = Stat();
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
  }

  // The mode read here also holds the set-id and sticky bits, which SetAccess masks off again.
  // AT_EACCESS judges by the effective user and group, the ones that count when a file is opened.
  FileAccess Access() override {
    struct stat st = Stat();
    FileAccess access;
    access.mode = std::uint32_t(st.st_mode & 07777);
    access.owner = std::uint32_t(st.st_uid);
    access.group = std::uint32_t(st.st_gid);
    // A file without a write bit is write-protected, also for a process that could write it
    // all the same.
    access.writable =
        (st.st_mode & 0222) != 0 && ::faccessat(AT_FDCWD, hostPath_.c_str(), W_OK, AT_EACCESS) == 0;
    return access;
  }

  void SetAccess(const FileAccess& access) override {
    // The owner first: changing it may clear bits that the mode then sets. A process that may
    // not give the file away may still give it the group.
    if (::fchown(fd_, uid_t(access.owner), gid_t(access.group)) != 0)
      (void)::fchown(fd_, uid_t(-1), gid_t(access.group));
    // A refused owner or group is passed over, but a refused mode throws.
    if (::fchmod(fd_, mode_t(access.mode & 0777)) != 0) Fail();
  }

  bool WriteUncached(bool on) override {
#ifdef O_DIRECT
    int flags = fd_ < 0 ? -1 : ::fcntl(fd_, F_GETFL);
    if (flags < 0) return false;
    // The other flags must be kept, as F_SETFL sets them all together. A refusal leaves the file
    // in its former mode; after turning the mode off, the result false is the normal answer.
    int wanted = on ? flags | O_DIRECT : flags & ~O_DIRECT;
    if (wanted != flags && ::fcntl(fd_, F_SETFL, wanted) != 0) return false;
    return on;
#else
    (void)on;
    return false;
#endif
  }

  void StartWriteBack(std::uint64_t offset, std::uint64_t length) override {
#ifdef SYNC_FILE_RANGE_WRITE
    // Starts the writing of the range's changed pages only. It does not make the file's length or
    // the disk's own cache durable, so Sync is still needed.
    if (fd_ >= 0) (void)::sync_file_range(fd_, off_t(offset), off_t(length), SYNC_FILE_RANGE_WRITE);
#else
    (void)offset;
    (void)length;
#endif
  }

  std::unique_ptr<FileView> View(std::uint64_t length) override {
    // mmap refuses a length of 0, and a length beyond size_t would be cut by the cast. The caller
    // must keep length within the file: touching a page wholly past its end raises a signal
    // instead of an error.
    if (fd_ < 0 || length == 0 || length > std::uint64_t(SIZE_MAX)) return nullptr;
    // The pages are the page cache's own, shared and clean: the kernel may drop them at any
    // time, so the view costs no memory of the program's.
    void* data = ::mmap(nullptr, size_t(length), PROT_READ, MAP_SHARED, fd_, 0);
    if (data == MAP_FAILED) return nullptr;
    return std::make_unique<MappedView>(data, length);
  }

  void Close() override {
    if (fd_ < 0) return;
    int fd = fd_;
    // Cleared before the close, so that neither a second Close nor the destructor after a throw
    // closes the number again; by then it may belong to another file. For the same reason an
    // interrupted close is not repeated.
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) Fail();
  }

 private:
  struct stat Stat() {
    struct stat st;
    if (::fstat(fd_, &st) != 0) Fail();
    return st;
  }
  // Reads errno, so it must be called straight after the failing call, with no other system call
  // in between.
  [[noreturn]] void Fail() {
    throw TrappedError{ErrorCodeForErrno(errno), path_};
  }
  int fd_;
  std::string hostPath_;
  std::string path_;
};

}  // namespace

// HostPath takes an empty host text for the root, so an empty currentFolder has to become "." or
// relative paths would start at the root.
HostFileSystem::HostFileSystem(std::string currentFolder)
    : currentFolder_(currentFolder.empty() ? "." : std::move(currentFolder)) {}

// Closing a descriptor drops its lock. The HostFolderLock objects call back into this object, so
// they must be gone by now.
HostFileSystem::~HostFileSystem() {
  for (const auto& [identity, held] : locks_) ::close(held.fd);
}

// Builds the host path one component at a time, taking an exact match first and searching the
// folder only without one. With components "db" and "new.txt", current folder "." and only "DB"
// present, the result is "./DB/NEW.TXT" with forCreate and "./DB/new.txt" without.
std::string HostFileSystem::HostPath(const std::string& path, bool forCreate) const {
  // A text from FixedName is already a host path: it skips the search, so it cannot slip to an
  // entry in another case.
  if (path.compare(0, kFixedMark.size(), kFixedMark) == 0) return path.substr(kFixedMark.size());
  DosPath dos = ParseDosPath(path);
  std::string host = dos.absolute ? "" : currentFolder_;
  // The root is held as an empty text, because each component is added with a "/" before it.
  if (host == "/") host.clear();
  for (size_t i = 0; i < dos.components.size(); ++i) {
    // The system refuses a path this long; walking on would cost time that grows with the
    // square of the text's length (a damaged settings line can be megabytes long).
    if (host.size() >= PATH_MAX) throw TrappedError{ErrorCodeForErrno(ENAMETOOLONG), path};
    const std::string& part = dos.components[i];
    std::string base = host.empty() ? "/" : host;
    std::string exact = host + "/" + part;
    struct stat st;
    // lstat rather than stat: a link whose target is gone is still an exact match.
    if (part == "." || part == ".." || ::lstat(exact.c_str(), &st) == 0) {
      host = exact;
      continue;
    }
    std::string chosen;
    // A folder that cannot be listed leaves chosen empty; the component is then used as written,
    // and the caller's system call reports the trouble.
    if (DIR* dir = ::opendir(base.c_str())) {
      while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // readdir gives names in no fixed order, so the smallest in byte order is kept to make the
        // choice repeatable: for "db", "Db" wins over "dB".
        if (EqualsIgnoringAsciiCase(name, part) && (chosen.empty() || name < chosen)) chosen = name;
      }
      ::closedir(dir);
    }
    bool last = i + 1 == dos.components.size();
    // Only a missing last component is upper-cased; a missing folder on the way keeps its
    // spelling.
    if (chosen.empty()) chosen = (last && forCreate) ? UpperAscii(part) : part;
    host += "/" + chosen;
  }
  // The test in the loop comes before a component is added, so the last one needs its own.
  // PATH_MAX counts the ending NUL, hence >=.
  if (host.size() >= PATH_MAX) throw TrappedError{ErrorCodeForErrno(ENAMETOOLONG), path};
  return host.empty() ? "/" : host;
}

std::string HostFileSystem::HostName(const std::string& path) {
  std::filesystem::path host = HostPath(path, false);
  std::error_code ignored;
  // Works on the text, without resolving links. If the working folder cannot be found, the result
  // is empty and absolute does not throw.
  return std::filesystem::absolute(host, ignored).lexically_normal().string();
}

std::string HostFileSystem::FixedName(const std::string& path) {
  // A text that is already fixed comes back unchanged: HostPath strips the mark and it is put on
  // again.
  return kFixedMark + HostPath(path, true);
}

std::string HostFileSystem::Shown(const std::string& path) {
  if (path.compare(0, kFixedMark.size(), kFixedMark) == 0) return path.substr(kFixedMark.size());
  return path;
}

// ENOENT can mean a missing file or a missing folder, and the parent is looked up to tell them
// apart. The error comes as a value because that lookup may overwrite errno.
void HostFileSystem::Fail(int error, const std::string& hostPath, const std::string& path) const {
  bool folderMissing = error == ENOENT && !IsFolder(ParentOf(hostPath));
  throw TrappedError{ErrorCodeForErrno(error, folderMissing), Shown(path)};
}

// Looks at the name first, then opens it, then checks the opened file itself, since the name may
// have come to stand for something else in between.
std::unique_ptr<FileHandle> HostFileSystem::Open(const std::string& path, OpenMode mode) {
  bool fresh = mode == OpenMode::kWrite || mode == OpenMode::kWritePrivate;
  std::string host = HostPath(path, mode != OpenMode::kRead);
  struct stat st;
  bool there = ::lstat(host.c_str(), &st) == 0;
  if (there && S_ISDIR(st.st_mode)) throw TrappedError{ErrorCodeForErrno(EISDIR), Shown(path)};
  if (fresh) {
    // Whatever has the name goes, a link as a link: the new file is made exclusively.
    if (there && ::unlink(host.c_str()) != 0 && errno != ENOENT) Fail(errno, host, path);
  } else if (there && !S_ISREG(st.st_mode)) {
    throw TrappedError{kNotPlainFile, Shown(path)};
  }
  // O_NOFOLLOW concerns only the last component; links among the folders before it are followed.
  int flags = O_CLOEXEC | O_NOFOLLOW;
  switch (mode) {
    case OpenMode::kRead:
      // O_NONBLOCK keeps the open from waiting should a pipe have taken the name since the lstat.
      flags |= O_RDONLY | O_NONBLOCK;
      break;
    case OpenMode::kWrite:
    case OpenMode::kWritePrivate:
      // With O_EXCL the open fails if the name has come back since the unlink, instead of writing
      // into another's file.
      flags |= O_WRONLY | O_CREAT | O_EXCL;
      break;
    case OpenMode::kAppend:
      flags |= O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK;
      break;
    case OpenMode::kReadWrite:
      flags |= O_RDWR | O_CREAT | O_NONBLOCK;
      break;
  }
  int fd;
  do {
    // The process's umask takes bits away from these: 0666 under a umask of 022 gives 0644.
    fd = ::open(host.c_str(), flags, mode == OpenMode::kWritePrivate ? 0600 : 0666);
  } while (fd < 0 && errno == EINTR);
  // A link put in the file's place since the look above, or a pipe without a reader.
  if (fd < 0 && (errno == ELOOP || errno == ENXIO)) throw TrappedError{kNotPlainFile, Shown(path)};
  if (fd < 0) Fail(errno, host, path);
  if (::fstat(fd, &st) != 0) {
    // Saved first, because close may change errno.
    int error = errno;
    ::close(fd);
    Fail(error, host, path);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    throw TrappedError{S_ISDIR(st.st_mode) ? ErrorCodeForErrno(EISDIR) : kNotPlainFile,
                       Shown(path)};
  }
  // The flag was needed for the open alone and is taken off before the file is used.
  if (flags & O_NONBLOCK) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::make_unique<HostFile>(fd, host, Shown(path));
}

std::optional<std::uint64_t> HostFileSystem::FileLength(const std::string& path) {
  std::string host = HostPath(path, false);
  struct stat st;
  if (::lstat(host.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) throw TrappedError{ErrorCodeForErrno(EISDIR), Shown(path)};
    if (!S_ISREG(st.st_mode)) throw TrappedError{kNotPlainFile, Shown(path)};
    return std::uint64_t(st.st_size);
  }
  // Only a missing name in a folder that is there gives nullopt; a missing folder goes on to Fail.
  if (errno == ENOENT && IsFolder(ParentOf(host))) return std::nullopt;
  Fail(errno, host, path);
}

// Unlike FileLength it accepts an entry of whatever kind, folders and pipes included.
std::optional<FileIdentity> HostFileSystem::IdentityOf(const std::string& path) {
  std::string host = HostPath(path, false);
  struct stat st;
  if (::lstat(host.c_str(), &st) == 0) return FileIdentity{std::uint64_t(st.st_dev), st.st_ino};
  if (errno == ENOENT && IsFolder(ParentOf(host))) return std::nullopt;
  Fail(errno, host, path);
}

FileIdentity HostFileSystem::FolderIdentity(const std::string& folderPath) {
  std::string host = HostPath(folderPath, false);
  struct stat st;
  // The added "/." makes Fail test the folder itself: for a missing "./DB" the parent of "./DB/."
  // is "./DB", so the error is that of a missing folder.
  if (::stat(host.c_str(), &st) != 0) Fail(errno, host + "/.", folderPath);
  if (!S_ISDIR(st.st_mode)) throw TrappedError{ErrorCodeForErrno(ENOTDIR), Shown(folderPath)};
  return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}

bool HostFileSystem::FolderWritable(const std::string& folderPath) {
  std::string host = HostPath(folderPath, false);
  // Making or removing an entry takes both the write and the search right on the folder.
  if (::faccessat(AT_FDCWD, host.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return true;
  // These three are plain refusals and answer the question; other errors mean that the folder
  // could not be reached.
  if (errno == EACCES || errno == EROFS || errno == EPERM) return false;
  Fail(errno, host + "/.", folderPath);
}

namespace {

// Stands for one count in locks_. Its destructor takes locksMutex_ through Release, so it must not
// be destroyed while that mutex is held.
class HostFolderLock : public FolderLock {
 public:
  HostFolderLock(std::function<void()> release, FileIdentity folder)
      : release_(std::move(release)), folder_(folder) {}
  ~HostFolderLock() override { release_(); }
  FileIdentity Folder() const override { return folder_; }

 private:
  std::function<void()> release_;
  FileIdentity folder_;
};

}  // namespace

// Opens the folder to learn its identity, then joins a lock already held on it or takes a new one.
// A shared request followed by an exclusive one gives one entry with count 2 and kind exclusive,
// and it stays exclusive until both objects are gone.
std::unique_ptr<FolderLock> HostFileSystem::LockFolder(const std::string& folderPath,
                                                       LockKind kind) {
  std::string host = HostPath(folderPath, false);
  int fd;
  do {
    fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) Fail(errno, host + "/.", folderPath);
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    int error = errno;
    ::close(fd);
    Fail(error, host, folderPath);
  }
  FileIdentity folder{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
  int operation = (kind == LockKind::kExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
  std::lock_guard<std::mutex> guard(locksMutex_);
  auto found = locks_.find(folder);
  // flock belongs to the opened descriptor, so a second descriptor on the same folder would
  // compete with the first even within this process. The new one is closed and the held one
  // counted up.
  if (found != locks_.end()) {
    ::close(fd);
    HeldLock& held = found->second;
    // The other pairs need no system call: the lock held is already as strong as the one asked
    // for.
    if (kind == LockKind::kExclusive && held.kind == LockKind::kShared) {
      // The system may drop the shared lock on the way: it is asked for again on a refusal.
      if (::flock(held.fd, operation) != 0) {
        (void)::flock(held.fd, LOCK_SH | LOCK_NB);
        return nullptr;
      }
      held.kind = kind;
    }
    ++held.count;
  } else {
    int result;
    do {
      result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    // Only EWOULDBLOCK means that another holds the lock.
    if (result != 0 && errno == EWOULDBLOCK) {
      ::close(fd);
      return nullptr;
    }
    // A file system that cannot lock at all (some network ones) is used without locks.
    locks_[folder] = HeldLock{fd, kind, 1};
  }
  return std::make_unique<HostFolderLock>([this, folder] { Release(folder); }, folder);
}

// A count going from 2 to 1 keeps the lock; from 1 to 0 the descriptor is closed, which drops it.
void HostFileSystem::Release(FileIdentity folder) {
  std::lock_guard<std::mutex> guard(locksMutex_);
  auto found = locks_.find(folder);
  if (found == locks_.end() || --found->second.count > 0) return;
  ::close(found->second.fd);
  locks_.erase(found);
}

// Case is ignored here too, so "a.txt" removes "A.TXT" when no exact match exists. A link is
// removed itself, not its target.
void HostFileSystem::Delete(const std::string& path) {
  std::string host = HostPath(path, false);
  if (::unlink(host.c_str()) != 0) Fail(errno, host, path);
}

void HostFileSystem::DropCache(const std::string& path) {
  std::string host;
  try {
    host = HostPath(path, false);
  } catch (const TrappedError&) {
    // A request must not fail, so a path that cannot be mapped is passed over.
    return;
  }
  int fd = ::open(host.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st;
  // Offset 0 with length 0 covers the whole file. Pages not yet written to the disk stay in the
  // cache.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
    (void)::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

void HostFileSystem::Rename(const std::string& from, const std::string& to) {
  std::string source = HostPath(from, false);
  // An entry that differs only in case is found as the target, so it counts as existing and the
  // rename is refused.
  std::string target = HostPath(to, true);
  auto fail = [&](int error) {
    // An existing target is the fault of the new name, so the error names that one; other errors
    // name the source.
    if (error == EEXIST) Fail(error, target, to);
    Fail(error, source, from);
  };
#ifdef SYS_renameat2
  if (::syscall(SYS_renameat2, AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), 1u) == 0) return;
  // Both errors mean that the kernel or the file system lacks this call, and the way below is
  // tried. link also refuses an existing target, so nothing is replaced there either.
  if (errno != EINVAL && errno != ENOSYS) fail(errno);
#endif
  // No atomic no-replace rename here: link the new name, then drop the old one. Cut short in
  // between, both names stand for the one file; the index rebuild looks for that.
  if (::link(source.c_str(), target.c_str()) != 0) fail(errno);
  if (::unlink(source.c_str()) != 0) fail(errno);
}

void HostFileSystem::Replace(const std::string& from, const std::string& to) {
  std::string source = HostPath(from, false);
  // Resolving the target regardless of case lets the rename replace an existing "INDEX.MME" when
  // "index.mme" is asked for, rather than add a second file beside it.
  std::string target = HostPath(to, true);
  if (::rename(source.c_str(), target.c_str()) != 0) Fail(errno, source, from);
}

void HostFileSystem::FlushFolder(const std::string& folderPath) {
  std::string host = HostPath(folderPath, false);
  int fd;
  do {
    fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  // A folder this process may change but not read cannot be flushed by it.
  if (fd < 0 && errno == EACCES) return;
  if (fd < 0) Fail(errno, host + "/.", folderPath);
  // On a folder fsync makes its entries durable, not the bytes of the files in it; those need
  // HostFile::Sync.
  int result = ::fsync(fd);
  int error = errno;
  ::close(fd);
  // EINVAL: a file system that cannot flush a folder at all; there is nothing more to wait for.
  if (result != 0 && error != EINVAL) Fail(error, host, folderPath);
}
