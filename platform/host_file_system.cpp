#include "host_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "ascii_case.h"
#include "dos_path.h"
#include "error_codes.h"

namespace {

std::string ParentOf(const std::string& hostPath) {
  size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return hostPath.substr(0, slash);
}

bool IsFolder(const std::string& hostPath) {
  struct stat st;
  return ::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void SyncFolderOf(const std::string& hostPath) {
  int fd = ::open(ParentOf(hostPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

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
  HostFile(int fd, std::string hostPath) : fd_(fd), hostPath_(std::move(hostPath)) {}
  ~HostFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  size_t ReadAt(std::uint64_t offset, void* buffer, size_t size) override {
    char* out = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < size) {
      ssize_t n = ::pread(fd_, out + done, size - done, off_t(offset + done));
      if (n < 0) {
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

  std::uint64_t Length() override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) Fail();
    return std::uint64_t(st.st_size);
  }

  void Sync() override {
    if (::fsync(fd_) != 0) Fail();
  }

  bool WriteUncached(bool on) override {
#ifdef O_DIRECT
    int flags = fd_ < 0 ? -1 : ::fcntl(fd_, F_GETFL);
    if (flags < 0) return false;
    int wanted = on ? flags | O_DIRECT : flags & ~O_DIRECT;
    if (wanted != flags && ::fcntl(fd_, F_SETFL, wanted) != 0) return false;
    return on;
#else
    (void)on;
    return false;
#endif
  }

  std::unique_ptr<FileView> View(std::uint64_t length) override {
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
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) Fail();
  }

 private:
  [[noreturn]] void Fail() { throw TrappedError{ErrorCodeForErrno(errno)}; }
  int fd_;
  std::string hostPath_;
};

}  // namespace

HostFileSystem::HostFileSystem(std::string currentFolder)
    : currentFolder_(currentFolder.empty() ? "." : std::move(currentFolder)) {}

std::string HostFileSystem::HostPath(const std::string& path, bool forCreate) const {
  DosPath dos = ParseDosPath(path);
  std::string host = dos.absolute ? "" : currentFolder_;
  if (host == "/") host.clear();
  for (size_t i = 0; i < dos.components.size(); ++i) {
    // The system refuses a path this long; walking on would cost time that grows with the
    // square of the text's length (a damaged settings line can be megabytes long).
    if (host.size() >= PATH_MAX) throw TrappedError{ErrorCodeForErrno(ENAMETOOLONG)};
    const std::string& part = dos.components[i];
    std::string base = host.empty() ? "/" : host;
    std::string exact = host + "/" + part;
    struct stat st;
    if (part == "." || part == ".." || ::lstat(exact.c_str(), &st) == 0) {
      host = exact;
      continue;
    }
    std::string chosen;
    if (DIR* dir = ::opendir(base.c_str())) {
      while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (EqualsIgnoringAsciiCase(name, part) && (chosen.empty() || name < chosen)) chosen = name;
      }
      ::closedir(dir);
    }
    bool last = i + 1 == dos.components.size();
    if (chosen.empty()) chosen = (last && forCreate) ? UpperAscii(part) : part;
    host += "/" + chosen;
  }
  if (host.size() >= PATH_MAX) throw TrappedError{ErrorCodeForErrno(ENAMETOOLONG)};
  return host.empty() ? "/" : host;
}

void HostFileSystem::Fail(int error, const std::string& hostPath) const {
  bool folderMissing = error == ENOENT && !IsFolder(ParentOf(hostPath));
  throw TrappedError{ErrorCodeForErrno(error, folderMissing)};
}

std::unique_ptr<FileHandle> HostFileSystem::Open(const std::string& path, OpenMode mode) {
  bool creating = mode != OpenMode::kRead;
  std::string host = HostPath(path, creating);
  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::kRead:
      flags |= O_RDONLY;
      break;
    case OpenMode::kWrite:
      flags |= O_WRONLY | O_CREAT | O_TRUNC;
      break;
    case OpenMode::kAppend:
      flags |= O_WRONLY | O_CREAT | O_APPEND;
      break;
    case OpenMode::kReadWrite:
      flags |= O_RDWR | O_CREAT;
      break;
  }
  int fd;
  do {
    fd = ::open(host.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) Fail(errno, host);
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw TrappedError{ErrorCodeForErrno(EISDIR)};
  }
  return std::make_unique<HostFile>(fd, host);
}

std::optional<std::uint64_t> HostFileSystem::FileLength(const std::string& path) {
  std::string host = HostPath(path, false);
  struct stat st;
  if (::stat(host.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) throw TrappedError{ErrorCodeForErrno(EISDIR)};
    return std::uint64_t(st.st_size);
  }
  if (errno == ENOENT && IsFolder(ParentOf(host))) return std::nullopt;
  Fail(errno, host);
}

std::string HostFileSystem::Unlink(const std::string& path) {
  std::string host = HostPath(path, false);
  if (::unlink(host.c_str()) != 0) Fail(errno, host);
  return host;
}

void HostFileSystem::Delete(const std::string& path) {
  SyncFolderOf(Unlink(path));
}

void HostFileSystem::DeleteScratch(const std::string& path) {
  Unlink(path);
}

void HostFileSystem::Rename(const std::string& from, const std::string& to) {
  std::string source = HostPath(from, false);
  std::string target = HostPath(to, true);
#ifdef SYS_renameat2
  if (::syscall(SYS_renameat2, AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), 1u) == 0) {
    SyncFolderOf(target);
    return;
  }
  if (errno != EINVAL && errno != ENOSYS) Fail(errno, errno == EEXIST ? target : source);
#endif
  // No atomic no-replace rename here: link the new name, then drop the old one.
  if (::link(source.c_str(), target.c_str()) != 0) Fail(errno, errno == EEXIST ? target : source);
  if (::unlink(source.c_str()) != 0) Fail(errno, source);
  SyncFolderOf(target);
}

std::string HostFileSystem::RenameOver(const std::string& from, const std::string& to) {
  std::string source = HostPath(from, false);
  std::string target = HostPath(to, true);
  if (::rename(source.c_str(), target.c_str()) != 0) Fail(errno, source);
  return target;
}

void HostFileSystem::Replace(const std::string& from, const std::string& to) {
  SyncFolderOf(RenameOver(from, to));
}

void HostFileSystem::ReplaceScratch(const std::string& from, const std::string& to) {
  RenameOver(from, to);
}
