#include "windows_file_system.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "cp437.h"
#include "dos_path.h"
#include "windows_error_codes.h"

namespace {

// The longest path the wide calls take.
constexpr DWORD kLongestPath = 32767;

std::wstring WideFromUtf8(const std::string& text) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring wide(size_t(std::max(n, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), n);
  return wide;
}

std::string Utf8FromWide(const std::wstring& wide) {
  if (wide.empty()) return {};
  int n =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string text(size_t(std::max(n, 0)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), text.data(), n, nullptr, nullptr);
  return text;
}

// A path text's bytes as characters: ASCII as it is, the bytes above 127 as their code page 437
// characters.
std::wstring WideFromPathText(const std::string& text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (unsigned char b : text) wide += b < 128 ? wchar_t(b) : wchar_t(Cp437ToUnicode(b));
  return wide;
}

bool IsSeparator(wchar_t c) {
  return c == L'\\' || c == L'/';
}

bool HasDrive(const std::wstring& path) {
  return path.size() >= 2 && path[1] == L':' &&
         ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
}

// The path without the prefix that lifts the length limit.
std::wstring WithoutLongPrefix(const std::wstring& path) {
  if (path.rfind(LR"(\\?\UNC\)", 0) == 0) return L"\\" + path.substr(7);
  if (path.rfind(LR"(\\?\)", 0) == 0) return path.substr(4);
  return path;
}

// The root of a full path: "C:\" or "\\server\share\".
std::wstring RootOf(const std::wstring& fullPath) {
  std::wstring path = WithoutLongPrefix(fullPath);
  if (HasDrive(path)) return path.substr(0, 2) + L"\\";
  if (path.size() > 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    size_t server = path.find_first_of(L"\\/", 2);
    size_t share = server == std::wstring::npos ? server : path.find_first_of(L"\\/", server + 1);
    return share == std::wstring::npos ? path + L"\\" : path.substr(0, share + 1);
  }
  return L"\\";
}

std::wstring FullPath(const std::wstring& path) {
  std::vector<wchar_t> buffer(kLongestPath + 1);
  DWORD n = GetFullPathNameW(path.c_str(), DWORD(buffer.size()), buffer.data(), nullptr);
  if (n == 0 || n >= buffer.size()) throw TrappedError{ErrorCode::kBadFilename};
  std::wstring full(buffer.data(), n);
  // Beyond the classic limit the system takes a full path only with this prefix.
  if (full.size() >= MAX_PATH - 12) {
    if (full.rfind(LR"(\\)", 0) == 0) return LR"(\\?\UNC\)" + full.substr(2);
    return LR"(\\?\)" + full;
  }
  return full;
}

bool IsFolder(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The failure of a call on path (shown as the path text it came from), as its message-table
// code.
[[noreturn]] void Fail(DWORD error, const std::wstring& path, const std::string& shown) {
  std::wstring plain = WithoutLongPrefix(path);
  if (HasDrive(plain) && error != ERROR_FILE_NOT_FOUND &&
      GetDriveTypeW(plain.substr(0, 2).append(L"\\").c_str()) == DRIVE_NO_ROOT_DIR)
    throw TrappedError{ErrorCode::kDeviceUnavailable, shown};
  // A folder cannot be opened as a file: the same failure as on POSIX systems.
  if (error == ERROR_ACCESS_DENIED && IsFolder(path))
    throw TrappedError{ErrorCode::kPathFileAccessError, shown};
  throw TrappedError{ErrorCodeForWindowsError(error), shown};
}

[[noreturn]] void FailLast(const std::wstring& path, const std::string& shown) {
  Fail(GetLastError(), path, shown);
}

FileIdentity IdentityFromInformation(const BY_HANDLE_FILE_INFORMATION& info) {
  return {info.dwVolumeSerialNumber,
          (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// Opens a name for its identity only, folders too: no access to what it holds.
HANDLE OpenForIdentity(const std::wstring& path, bool followLinks, DWORD access = 0,
                       DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE) {
  return CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT),
                     nullptr);
}

// Makes a system call, or fails it as a test asked: returns what the call returned, or failed
// with the asked error as GetLastError.
template <class Call>
auto Made(std::atomic<unsigned long>& nextFailure, Call call, decltype(call()) failed) {
  if (DWORD error = nextFailure.exchange(0)) {
    SetLastError(error);
    return failed;
  }
  return call();
}

// A whole-file read-only view.
class MappedView : public FileView {
 public:
  MappedView(HANDLE mapping, const void* data, std::uint64_t size)
      : mapping_(mapping), data_(data), size_(size) {}
  ~MappedView() override {
    UnmapViewOfFile(data_);
    CloseHandle(mapping_);
  }
  const unsigned char* Data() const override { return static_cast<const unsigned char*>(data_); }
  std::uint64_t Size() const override { return size_; }

 private:
  HANDLE mapping_;
  const void* data_;
  std::uint64_t size_;
};

OVERLAPPED At(std::uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = DWORD(offset);
  at.OffsetHigh = DWORD(offset >> 32);
  return at;
}

// One call moves at most this much.
constexpr size_t kLargestCall = size_t(1) << 30;

class WindowsFile : public FileHandle {
 public:
  WindowsFile(HANDLE handle, std::wstring path, std::string shown, OpenMode mode,
              std::atomic<unsigned long>& nextFailure)
      : nextFailure_(nextFailure),
        handle_(handle),
        path_(std::move(path)),
        shown_(std::move(shown)),
        readOnly_(mode == OpenMode::kRead),
        append_(mode == OpenMode::kAppend) {}
  ~WindowsFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }

  size_t ReadAt(std::uint64_t offset, void* buffer, size_t size) override {
    char* out = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < size) {
      OVERLAPPED at = At(offset + done);
      DWORD got = 0;
      DWORD want = DWORD(std::min(size - done, kLargestCall));
      if (!Made(
              nextFailure_, [&] { return ReadFile(handle_, out + done, want, &got, &at); },
              FALSE)) {
        if (GetLastError() == ERROR_HANDLE_EOF) break;
        FailLast(path_, shown_);
      }
      if (got == 0) break;
      done += got;
    }
    return done;
  }

  void WriteAt(std::uint64_t offset, const void* data, size_t size) override {
    const char* in = static_cast<const char*>(data);
    for (size_t done = 0; done < size;) {
      OVERLAPPED at = At(offset + done);
      done += Write(in + done, size - done, at);
    }
  }

  // Writes go on from where the last append ended (from the start of a new file), or to the
  // end of the file in append mode, as on POSIX systems.
  void Append(const void* data, size_t size) override {
    const char* in = static_cast<const char*>(data);
    for (size_t done = 0; done < size;) {
      OVERLAPPED at = At(append_ ? ~std::uint64_t(0) : position_);
      size_t n = Write(in + done, size - done, at);
      done += n;
      position_ += n;
    }
  }

  std::uint64_t Length() override {
    LARGE_INTEGER size;
    if (!Made(
            nextFailure_, [&] { return GetFileSizeEx(handle_, &size); }, FALSE))
      FailLast(path_, shown_);
    return std::uint64_t(size.QuadPart);
  }

  // The system flushes a file only through a handle that may write it; a file opened for
  // reading is flushed through a second handle.
  void Sync() override {
    if (!readOnly_) {
      if (!Made(
              nextFailure_, [&] { return FlushFileBuffers(handle_); }, FALSE))
        FailLast(path_, shown_);
      return;
    }
    HANDLE writer = Made(
        nextFailure_,
        [&] {
          return CreateFileW(path_.c_str(), GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        },
        INVALID_HANDLE_VALUE);
    if (writer == INVALID_HANDLE_VALUE) FailLast(path_, shown_);
    bool flushed = FlushFileBuffers(writer);
    DWORD error = GetLastError();
    CloseHandle(writer);
    if (!flushed) Fail(error, path_, shown_);
  }

  FileIdentity Identity() override { return IdentityFromInformation(Information()); }

  // Windows keeps of a file's access only whether it is read-only.
  FileAccess Access() override {
    bool readOnly = Information().dwFileAttributes & FILE_ATTRIBUTE_READONLY;
    FileAccess access;
    access.mode = readOnly ? 0444 : 0644;
    access.writable = !readOnly;
    return access;
  }

  void SetAccess(const FileAccess& access) override {
    FILE_BASIC_INFO basic;
    if (!GetFileInformationByHandleEx(handle_, FileBasicInfo, &basic, sizeof basic))
      FailLast(path_, shown_);
    DWORD attributes = basic.FileAttributes & ~DWORD(FILE_ATTRIBUTE_READONLY);
    if ((access.mode & 0222) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
    basic.FileAttributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
    if (!SetFileInformationByHandle(handle_, FileBasicInfo, &basic, sizeof basic))
      FailLast(path_, shown_);
  }

  std::unique_ptr<FileView> View(std::uint64_t length) override {
    if (handle_ == INVALID_HANDLE_VALUE || length == 0 || length > std::uint64_t(SIZE_MAX))
      return nullptr;
    HANDLE mapping = CreateFileMappingW(handle_, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (!mapping) return nullptr;
    const void* data = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, SIZE_T(length));
    if (!data) {
      CloseHandle(mapping);
      return nullptr;
    }
    return std::make_unique<MappedView>(mapping, data, length);
  }

  void Close() override {
    if (handle_ == INVALID_HANDLE_VALUE) return;
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    // A failure asked for by a test still closes the handle.
    DWORD injected = nextFailure_.exchange(0);
    if (!CloseHandle(handle)) FailLast(path_, shown_);
    if (injected) Fail(injected, path_, shown_);
  }

 private:
  BY_HANDLE_FILE_INFORMATION Information() {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle_, &info)) FailLast(path_, shown_);
    return info;
  }

  size_t Write(const char* data, size_t size, OVERLAPPED& at) {
    DWORD written = 0, want = DWORD(std::min(size, kLargestCall));
    if (!Made(
            nextFailure_, [&] { return WriteFile(handle_, data, want, &written, &at); }, FALSE))
      FailLast(path_, shown_);
    if (written == 0) Fail(ERROR_DISK_FULL, path_, shown_);
    return written;
  }

  std::atomic<unsigned long>& nextFailure_;
  HANDLE handle_;
  std::wstring path_;
  std::string shown_;  // the path text, for errors
  bool readOnly_;
  bool append_;
  std::uint64_t position_ = 0;
};

}  // namespace

WindowsFileSystem::WindowsFileSystem(std::string currentFolder)
    : currentFolder_(WideFromUtf8(currentFolder.empty() ? "." : currentFolder)) {}

std::wstring WindowsFileSystem::WidePath(const std::string& path, bool forCreate) const {
  // No file name holds a NUL; the system would cut the path there and name another file.
  if (path.find('\0') != std::string::npos) throw TrappedError{ErrorCode::kBadFilename, path};
  std::wstring text = WideFromPathText(path);
  if (forCreate) {
    size_t name = text.find_last_of(L"\\/:");
    name = name == std::wstring::npos ? 0 : name + 1;
    for (size_t i = name; i < text.size(); ++i)
      if (text[i] >= L'a' && text[i] <= L'z') text[i] = wchar_t(text[i] - L'a' + L'A');
  }
  std::wstring joined;
  if (HasDrive(text) || (text.size() >= 2 && IsSeparator(text[0]) && IsSeparator(text[1])))
    joined = text;  // a drive, or a network share
  else if (!text.empty() && IsSeparator(text[0]))
    joined = RootOf(FullPath(currentFolder_)) + text.substr(1);
  else
    joined = currentFolder_ + L"\\" + text;
  if (joined.size() > kLongestPath) throw TrappedError{ErrorCode::kBadFilename, path};
  return FullPath(joined);
}

std::string WindowsFileSystem::HostPath(const std::string& path, bool forCreate) const {
  return Utf8FromWide(WidePath(path, forCreate));
}

std::string WindowsFileSystem::HostName(const std::string& path) {
  std::string name = HostPath(path, false);
  // "C:\" stays as it is.
  if (name.size() > 3 && name.back() == '\\') name.pop_back();
  return name;
}

std::unique_ptr<FileHandle> WindowsFileSystem::Open(const std::string& path, OpenMode mode) {
  std::wstring wide = WidePath(path, mode != OpenMode::kRead);
  DWORD access = GENERIC_READ | GENERIC_WRITE, disposition = OPEN_ALWAYS;
  switch (mode) {
    case OpenMode::kRead:
      access = GENERIC_READ;
      disposition = OPEN_EXISTING;
      break;
    case OpenMode::kWrite:
    case OpenMode::kWritePrivate:
      // Made new: what stands under the name goes first (a link itself, never its target).
      access = GENERIC_WRITE;
      disposition = CREATE_NEW;
      if (!Made(
              nextFailure_, [&] { return DeleteFileW(wide.c_str()); }, FALSE) &&
          GetLastError() != ERROR_FILE_NOT_FOUND)
        FailLast(wide, path);
      break;
    case OpenMode::kAppend:
    case OpenMode::kReadWrite:
      break;
  }
  // Other programs may read, write, rename and delete an open file, as on POSIX systems. A link
  // is opened as itself, and then refused below.
  HANDLE handle = Made(
      nextFailure_,
      [&] {
        return CreateFileW(
            wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
            disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
      },
      INVALID_HANDLE_VALUE);
  if (handle == INVALID_HANDLE_VALUE) FailLast(wide, path);
  BY_HANDLE_FILE_INFORMATION info;
  bool plain = GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
               !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
  if (!plain) {
    CloseHandle(handle);
    throw TrappedError{ErrorCode::kPathFileAccessError, path};
  }
  return std::make_unique<WindowsFile>(handle, std::move(wide), path, mode, nextFailure_);
}

std::optional<std::uint64_t> WindowsFileSystem::FileLength(const std::string& path) {
  std::wstring wide = WidePath(path, false);
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (Made(
          nextFailure_,
          [&] { return GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data); },
          FALSE)) {
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
      throw TrappedError{ErrorCode::kPathFileAccessError, path};
    return (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  }
  DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND) return std::nullopt;  // a missing folder gives another code
  Fail(error, wide, path);
}

std::optional<FileIdentity> WindowsFileSystem::IdentityOf(const std::string& path) {
  std::wstring wide = WidePath(path, false);
  HANDLE handle = OpenForIdentity(wide, false);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return std::nullopt;
    Fail(error, wide, path);
  }
  BY_HANDLE_FILE_INFORMATION info;
  bool known = GetFileInformationByHandle(handle, &info);
  DWORD error = GetLastError();
  CloseHandle(handle);
  if (!known) Fail(error, wide, path);
  return IdentityFromInformation(info);
}

// A handle on a folder, opened so that what it allows others says how it is locked.
WindowsFileSystem::FolderHandle WindowsFileSystem::OpenFolder(const std::string& folderPath,
                                                              DWORD access, DWORD share) {
  std::wstring wide = WidePath(folderPath, false);
  HANDLE handle = OpenForIdentity(wide, true, access, share);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    // A file where a folder should be: the same failure as on POSIX systems.
    std::wstring name = wide;
    while (!name.empty() && IsSeparator(name.back())) name.pop_back();
    DWORD attributes = GetFileAttributesW(name.c_str());
    if (error != ERROR_SHARING_VIOLATION && attributes != INVALID_FILE_ATTRIBUTES &&
        !(attributes & FILE_ATTRIBUTE_DIRECTORY))
      error = ERROR_DIRECTORY;
    return {handle, {}, error, wide};
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) {
    DWORD error = GetLastError();
    CloseHandle(handle);
    Fail(error, wide, folderPath);
  }
  if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    CloseHandle(handle);
    throw TrappedError{ErrorCode::kPathNotFound, folderPath};
  }
  return {handle, IdentityFromInformation(info), 0, wide};
}

FileIdentity WindowsFileSystem::FolderIdentity(const std::string& folderPath) {
  FolderHandle folder =
      OpenFolder(folderPath, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  if (folder.handle == INVALID_HANDLE_VALUE) Fail(folder.error, folder.path, folderPath);
  CloseHandle(folder.handle);
  return folder.identity;
}

namespace {

class WindowsFolderLock : public FolderLock {
 public:
  WindowsFolderLock(std::function<void()> release, FileIdentity folder)
      : release_(std::move(release)), folder_(folder) {}
  ~WindowsFolderLock() override { release_(); }
  FileIdentity Folder() const override { return folder_; }

 private:
  std::function<void()> release_;
  FileIdentity folder_;
};

}  // namespace

// A lock is a handle on the folder with the right to add files, which counts as writing it: a
// shared one lets others write too, an exclusive one lets no one. Programs that only list the
// folder (as Explorer does) or have it as their current folder are not hindered, and the
// system drops the handle when the process ends. A folder that gives no such right (or that
// cannot be opened so for another reason) is used without a lock.
std::unique_ptr<FolderLock> WindowsFileSystem::LockFolder(const std::string& folderPath,
                                                          LockKind kind) {
  constexpr DWORD kReadDelete = FILE_SHARE_READ | FILE_SHARE_DELETE;
  auto open = [&](LockKind k) {
    return OpenFolder(folderPath, FILE_ADD_FILE,
                      k == LockKind::kShared ? kReadDelete | FILE_SHARE_WRITE : kReadDelete);
  };
  std::lock_guard<std::mutex> guard(locksMutex_);
  FileIdentity identity = FolderIdentity(folderPath);
  auto found = locks_.find(identity);
  if (found != locks_.end()) {
    HeldLock& held = found->second;
    if (kind == LockKind::kExclusive && held.kind == LockKind::kShared) {
      // The shared handle would keep out the exclusive one: it goes first, and comes back on
      // a refusal.
      if (held.handle != INVALID_HANDLE_VALUE) CloseHandle(held.handle);
      FolderHandle exclusive = open(kind);
      if (exclusive.error == ERROR_SHARING_VIOLATION) {
        held.handle = open(LockKind::kShared).handle;
        return nullptr;
      }
      held.handle = exclusive.handle;
      held.kind = kind;
    }
    ++held.count;
  } else {
    FolderHandle folder = open(kind);
    if (folder.error == ERROR_SHARING_VIOLATION) return nullptr;
    locks_[identity] = HeldLock{folder.handle, kind, 1};
  }
  return std::make_unique<WindowsFolderLock>([this, identity] { Release(identity); }, identity);
}

void WindowsFileSystem::Release(FileIdentity folder) {
  std::lock_guard<std::mutex> guard(locksMutex_);
  auto found = locks_.find(folder);
  if (found == locks_.end() || --found->second.count > 0) return;
  if (found->second.handle != INVALID_HANDLE_VALUE) CloseHandle(found->second.handle);
  locks_.erase(found);
}

WindowsFileSystem::~WindowsFileSystem() {
  for (auto& [folder, held] : locks_)
    if (held.handle != INVALID_HANDLE_VALUE) CloseHandle(held.handle);
}

void WindowsFileSystem::Delete(const std::string& path) {
  std::wstring wide = WidePath(path, false);
  if (!Made(
          nextFailure_, [&] { return DeleteFileW(wide.c_str()); }, FALSE))
    FailLast(wide, path);
}

void WindowsFileSystem::Move(const std::string& from, const std::string& to, unsigned long flags) {
  std::wstring source = WidePath(from, false);
  std::wstring target = WidePath(to, true);
  if (!Made(
          nextFailure_, [&] { return MoveFileExW(source.c_str(), target.c_str(), flags); },
          FALSE)) {
    DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) Fail(error, target, to);
    Fail(error, source, from);
  }
}

void WindowsFileSystem::Rename(const std::string& from, const std::string& to) {
  Move(from, to, MOVEFILE_WRITE_THROUGH);
}

void WindowsFileSystem::Replace(const std::string& from, const std::string& to) {
  Move(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

void WindowsFileSystem::ReplaceScratch(const std::string& from, const std::string& to) {
  Move(from, to, MOVEFILE_REPLACE_EXISTING);
}
