#include "memory_file_system.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>

#include "ascii_case.h"
#include "dos_path.h"
#include "error_codes.h"

// The system's limits on a path and on one of its names, as HostFileSystem meets them.
namespace {
constexpr size_t kPathMax = 4096;
constexpr size_t kNameMax = 255;
}  // namespace

struct MemoryFileSystem::Node {
  Node* parent = nullptr;  // the root is its own parent
  bool folder = true;
  std::map<std::string, std::unique_ptr<Node>> children;  // byte order, as names are compared
  std::shared_ptr<std::string> data;                      // a file's contents
  std::shared_ptr<FileAccess> access;                     // and who may use it

  bool Holds(const Node* other) const {
    for (const Node* n = other;; n = n->parent) {
      if (n == this) return true;
      if (n->parent == n) return false;
    }
  }
};

// A path text walked as the system walks the host path HostFileSystem makes of it.
struct MemoryFileSystem::Resolved {
  std::string host;
  int walkError = 0;       // errno met before the last name: ENAMETOOLONG, ENOTDIR, ENOENT
  int nameError = 0;       // ENAMETOOLONG for a last name that is too long
  bool plainLast = false;  // the last component is a name (not ".", "..", or no component)
  Node* folder = nullptr;  // the folder that holds (or would hold) the last name
  std::string name;        // the last name as the host path has it
  Node* node = nullptr;    // what the path names; null when missing

  int Error() const { return walkError ? walkError : nameError; }
};

namespace {

// Marks a fixed name: no path text holds a NUL.
const std::string kFixedMark{"\0fixed\0", 7};

bool IsFixed(const std::string& path) {
  return path.compare(0, kFixedMark.size(), kFixedMark) == 0;
}

[[noreturn]] void Fail(int error, bool folderMissing = false) {
  throw TrappedError{ErrorCodeForErrno(error, folderMissing)};
}

// Runs an operation of the file system; a failure names the path text it was given.
template <class Operation>
auto Named(const std::string& path, Operation&& operation) -> decltype(operation()) {
  try {
    return operation();
  } catch (TrappedError& error) {
    if (error.file.empty()) error.file = IsFixed(path) ? path.substr(kFixedMark.size()) : path;
    throw;
  }
}

FileIdentity IdentityOfNode(const void* node) {
  return {1, std::uint64_t(std::uintptr_t(node))};
}

class CopiedView : public FileView {
 public:
  explicit CopiedView(std::string bytes) : bytes_(std::move(bytes)) {}
  const unsigned char* Data() const override {
    return reinterpret_cast<const unsigned char*>(bytes_.data());
  }
  std::uint64_t Size() const override { return bytes_.size(); }

 private:
  std::string bytes_;
};

// An open file: its contents are shared with the file system's node, so a deleted or replaced
// file stays readable through the handles that were open on it.
class MemoryFile : public FileHandle {
 public:
  MemoryFile(std::shared_ptr<std::string> data, std::shared_ptr<FileAccess> access, OpenMode mode,
             std::string path)
      : path_(std::move(path)),
        data_(std::move(data)),
        access_(std::move(access)),
        readable_(mode == OpenMode::kRead || mode == OpenMode::kReadWrite),
        writable_(mode != OpenMode::kRead),
        append_(mode == OpenMode::kAppend) {}

  size_t ReadAt(std::uint64_t offset, void* buffer, size_t size) override {
    Check(readable_);
    if (offset >= data_->size()) return 0;
    size_t n = std::min<std::uint64_t>(size, data_->size() - offset);
    std::memcpy(buffer, data_->data() + offset, n);
    return n;
  }

  void WriteAt(std::uint64_t offset, const void* data, size_t size) override {
    Check(writable_);
    // As on Linux, a file opened for appending takes every write at its end.
    Put(append_ ? data_->size() : offset, data, size);
  }

  void Append(const void* data, size_t size) override {
    Check(writable_);
    std::uint64_t at = append_ ? data_->size() : position_;
    Put(at, data, size);
    position_ = at + size;
  }

  std::uint64_t Length() override {
    Check(true);
    return data_->size();
  }

  void Sync() override { Check(true); }
  void Close() override { open_ = false; }
  FileIdentity Identity() override {
    Check(true);
    return IdentityOfNode(data_.get());
  }
  FileAccess Access() override {
    Check(true);
    return *access_;
  }
  void SetAccess(const FileAccess& access) override {
    Check(true);
    access_->mode = access.mode & 0777;
    access_->owner = access.owner;
    access_->group = access.group;
    access_->writable = (access_->mode & 0222) != 0;
  }

  // A copy stands in for the mapped pages: it stays valid whatever is written later.
  std::unique_ptr<FileView> View(std::uint64_t length) override {
    if (!open_ || !readable_ || length == 0 || length > data_->size()) return nullptr;
    return std::make_unique<CopiedView>(data_->substr(0, size_t(length)));
  }

 private:
  // A closed handle, or one used against its mode, fails as a bad descriptor does.
  void Check(bool allowed) const {
    if (!open_ || !allowed) Named(path_, [] { Fail(EBADF); });
  }
  void Put(std::uint64_t at, const void* data, size_t size) {
    if (size == 0) return;
    if (at > MemoryFileSystem::kMaxFileBytes || size > MemoryFileSystem::kMaxFileBytes - at)
      Named(path_, [] { Fail(ENOSPC); });
    if (data_->size() < at + size) data_->resize(size_t(at + size), '\0');
    std::memcpy(data_->data() + at, data, size);
  }

  std::string path_;
  std::shared_ptr<std::string> data_;
  std::shared_ptr<FileAccess> access_;
  bool readable_, writable_, append_;
  bool open_ = true;
  std::uint64_t position_ = 0;
};

std::vector<std::string> HostNames(const std::string& name) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : name) {
    if (c == '/') {
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

}  // namespace

MemoryFileSystem::MemoryFileSystem(const std::string& currentFolder)
    : root_(std::make_unique<Node>()), currentFolder_(currentFolder) {
  root_->parent = root_.get();
  if (currentFolder_.empty() || currentFolder_[0] != '/') currentFolder_ = "/" + currentFolder_;
  while (currentFolder_.size() > 1 && currentFolder_.back() == '/') currentFolder_.pop_back();
  current_ = root_.get();
  current_ = HostNode(currentFolder_, true);
}

MemoryFileSystem::~MemoryFileSystem() = default;

MemoryFileSystem::Resolved MemoryFileSystem::Resolve(const std::string& path,
                                                     bool forCreate) const {
  bool fixed = IsFixed(path);
  DosPath dos = ParseDosPath(fixed ? std::string_view(path).substr(kFixedMark.size()) : path);
  Resolved r;
  r.host = dos.absolute ? "" : currentFolder_;
  if (r.host == "/") r.host.clear();
  Node* at = dos.absolute ? root_.get() : current_;  // null once the walk has failed
  auto fail = [&](int error) {
    if (!r.walkError) r.walkError = error;
    at = nullptr;
  };
  for (size_t i = 0; i < dos.components.size(); ++i) {
    if (r.host.size() >= kPathMax) Fail(ENAMETOOLONG);  // as HostFileSystem stops
    const std::string& part = dos.components[i];
    bool last = i + 1 == dos.components.size();
    std::string base = r.host.empty() ? "/" : r.host;
    std::string exact = r.host + "/" + part;
    if (part == "." || part == "..") {
      r.host = exact;
      if (at && !at->folder) fail(ENOTDIR);
      if (at && part == "..") at = at->parent;
      continue;
    }
    // What HostFileSystem sees: whether the exact name can be found, else the first name that
    // differs only in case in a folder it can read.
    bool usable = at && at->folder;
    std::string chosen;
    if (fixed || (usable && exact.size() < kPathMax && part.size() <= kNameMax &&
                  at->children.count(part))) {
      chosen = part;
    } else if (usable && base.size() < kPathMax) {
      for (const auto& [name, child] : at->children)
        if (EqualsIgnoringAsciiCase(name, part)) {
          chosen = name;
          break;
        }
    }
    if (chosen.empty()) chosen = (last && forCreate) ? UpperAscii(part) : part;
    r.host += "/" + chosen;

    // The walk of the host path.
    Node* child = nullptr;
    if (at && !at->folder) {
      fail(ENOTDIR);
    } else if (at && chosen.size() > kNameMax) {
      if (last)
        r.nameError = ENAMETOOLONG;
      else
        fail(ENAMETOOLONG);
    } else if (at) {
      auto found = at->children.find(chosen);
      if (found != at->children.end())
        child = found->second.get();
      else if (!last)
        fail(ENOENT);
    }
    if (last) {
      r.plainLast = true;
      r.folder = at;
      r.name = chosen;
      r.node = child;
      if (!at) r.folder = nullptr;
    } else if (at) {
      at = child;
    }
  }
  if (r.host.size() >= kPathMax) Fail(ENAMETOOLONG);
  if (r.host.empty()) r.host = "/";
  if (!r.plainLast && !r.walkError) r.node = at;
  return r;
}

std::string MemoryFileSystem::HostPath(const std::string& path, bool forCreate) const {
  return Resolve(path, forCreate).host;
}

std::unique_ptr<FileHandle> MemoryFileSystem::Open(const std::string& path, OpenMode mode) {
  return Named(path, [&]() -> std::unique_ptr<FileHandle> {
    Resolved r = Resolve(path, mode != OpenMode::kRead);
    if (int error = r.Error()) Fail(error, error == ENOENT);
    bool fresh = mode == OpenMode::kWrite || mode == OpenMode::kWritePrivate;
    if (r.node) {
      if (r.node->folder) Fail(EISDIR);
      // A new file takes the name, as HostFileSystem makes one; handles open on the old one keep
      // it.
      if (!fresh) return std::make_unique<MemoryFile>(r.node->data, r.node->access, mode, path);
    }
    if (mode == OpenMode::kRead) Fail(ENOENT);
    auto file = std::make_unique<Node>();
    file->parent = r.folder;
    file->folder = false;
    file->data = std::make_shared<std::string>();
    file->access = std::make_shared<FileAccess>();
    if (mode == OpenMode::kWritePrivate) file->access->mode = 0600;
    auto handle = std::make_unique<MemoryFile>(file->data, file->access, mode, path);
    r.folder->children[r.name] = std::move(file);
    return handle;
  });
}

std::optional<std::uint64_t> MemoryFileSystem::FileLength(const std::string& path) {
  return Named(path, [&]() -> std::optional<std::uint64_t> {
    Resolved r = Resolve(path, false);
    if (int error = r.Error()) Fail(error, error == ENOENT);
    if (!r.node) return std::nullopt;
    if (r.node->folder) Fail(EISDIR);
    return r.node->data->size();
  });
}

std::optional<FileIdentity> MemoryFileSystem::IdentityOf(const std::string& path) {
  return Named(path, [&]() -> std::optional<FileIdentity> {
    Resolved r = Resolve(path, false);
    if (int error = r.Error()) Fail(error, error == ENOENT);
    if (!r.node) return std::nullopt;
    return r.node->folder ? IdentityOfNode(r.node) : IdentityOfNode(r.node->data.get());
  });
}

FileIdentity MemoryFileSystem::FolderIdentity(const std::string& folderPath) {
  return Named(folderPath, [&] {
    Resolved r = Resolve(folderPath, false);
    if (int error = r.Error()) Fail(error, error == ENOENT);
    if (!r.node) Fail(ENOENT, true);
    if (!r.node->folder) Fail(ENOTDIR);
    return IdentityOfNode(r.node);
  });
}

namespace {

class MemoryFolderLock : public FolderLock {
 public:
  explicit MemoryFolderLock(FileIdentity folder) : folder_(folder) {}
  FileIdentity Folder() const override { return folder_; }

 private:
  FileIdentity folder_;
};

}  // namespace

// One program uses a memory file system: no other run can hold a lock.
std::unique_ptr<FolderLock> MemoryFileSystem::LockFolder(const std::string& folderPath, LockKind) {
  return std::make_unique<MemoryFolderLock>(FolderIdentity(folderPath));
}

std::string MemoryFileSystem::FixedName(const std::string& path) {
  return Named(path, [&] { return kFixedMark + Resolve(path, true).host; });
}

void MemoryFileSystem::Delete(const std::string& path) {
  return Named(path, [&] {
    Resolved r = Resolve(path, false);
    if (int error = r.Error()) Fail(error, error == ENOENT);
    // Unlinking a folder, "." or ".." fails as on Linux.
    if (!r.plainLast || (r.node && r.node->folder)) Fail(EISDIR);
    if (!r.node) Fail(ENOENT);
    r.folder->children.erase(r.name);
  });
}

void MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
  return Named(from, [&] {
    Resolved source = Resolve(from, false);
    Resolved target = Resolve(to, true);
    // The checks in the order the system makes them; every failure but an existing target is
    // reported by the source's folder, as HostFileSystem does.
    bool sourceFolderMissing = source.walkError == ENOENT;
    auto fail = [&](int error) { Fail(error, error == ENOENT && sourceFolderMissing); };
    if (source.walkError) fail(source.walkError);
    if (target.walkError) fail(target.walkError);
    if (!source.plainLast) fail(EBUSY);
    if (!target.plainLast) Fail(EEXIST);
    if (source.nameError) fail(source.nameError);
    if (!source.node) fail(ENOENT);
    if (target.nameError) fail(target.nameError);
    if (target.node) Fail(EEXIST);
    // Moving a folder into itself fails, and the fallback that links the new name cannot link a
    // folder.
    if (source.node->Holds(target.folder)) Fail(EPERM);
    std::unique_ptr<Node> moved = std::move(source.folder->children[source.name]);
    source.folder->children.erase(source.name);
    moved->parent = target.folder;
    target.folder->children[target.name] = std::move(moved);
  });
}

void MemoryFileSystem::Replace(const std::string& from, const std::string& to) {
  return Named(from, [&] {
    Resolved source = Resolve(from, false);
    Resolved target = Resolve(to, true);
    bool sourceFolderMissing = source.walkError == ENOENT;
    auto fail = [&](int error) { Fail(error, error == ENOENT && sourceFolderMissing); };
    if (source.walkError) fail(source.walkError);
    if (target.walkError) fail(target.walkError);
    if (!source.plainLast || !target.plainLast) fail(EBUSY);
    if (source.nameError) fail(source.nameError);
    if (!source.node) fail(ENOENT);
    if (target.nameError) fail(target.nameError);
    if (source.node->Holds(target.folder)) fail(EINVAL);
    if (source.node == target.node) return;
    if (target.node) {
      if (source.node->folder && !target.node->folder) fail(ENOTDIR);
      // A folder is never replaced here (the system would take an empty one; nothing needs it).
      if (target.node->folder) fail(source.node->folder ? ENOTEMPTY : EISDIR);
    }
    std::unique_ptr<Node> moved = std::move(source.folder->children[source.name]);
    source.folder->children.erase(source.name);
    moved->parent = target.folder;
    target.folder->children[target.name] = std::move(moved);
  });
}

MemoryFileSystem::Node* MemoryFileSystem::HostNode(const std::string& name, bool make) {
  Node* at = !name.empty() && name[0] == '/' ? root_.get() : current_;
  for (const std::string& part : HostNames(name)) {
    if (!at->folder) return nullptr;
    if (part == ".") continue;
    if (part == "..") {
      at = at->parent;
      continue;
    }
    auto found = at->children.find(part);
    if (found == at->children.end()) {
      if (!make) return nullptr;
      auto folder = std::make_unique<Node>();
      folder->parent = at;
      found = at->children.emplace(part, std::move(folder)).first;
    }
    at = found->second.get();
  }
  return at;
}

const MemoryFileSystem::Node* MemoryFileSystem::HostNode(const std::string& name) const {
  return const_cast<MemoryFileSystem*>(this)->HostNode(name, false);
}

void MemoryFileSystem::WriteFile(const std::string& name, std::string bytes) {
  std::vector<std::string> parts = HostNames(name);
  if (parts.empty()) Fail(EISDIR);
  std::string folderName = name.substr(0, name.find_last_of('/') + 1);
  Node* folder = HostNode(folderName, true);
  if (!folder || !folder->folder) Fail(ENOTDIR);
  std::unique_ptr<Node>& slot = folder->children[parts.back()];
  if (slot && slot->folder) Fail(EISDIR);
  if (!slot) {
    slot = std::make_unique<Node>();
    slot->parent = folder;
    slot->folder = false;
    slot->data = std::make_shared<std::string>();
    slot->access = std::make_shared<FileAccess>();
  }
  *slot->data = std::move(bytes);
}

void MemoryFileSystem::MakeFolder(const std::string& name) {
  Node* folder = HostNode(name, true);
  if (!folder || !folder->folder) Fail(ENOTDIR);
}

std::optional<std::string> MemoryFileSystem::ReadFile(const std::string& name) const {
  const Node* node = HostNode(name);
  if (!node || node->folder) return std::nullopt;
  return *node->data;
}

std::vector<std::string> MemoryFileSystem::List(const std::string& folder) const {
  std::vector<std::string> names;
  const Node* node = HostNode(folder);
  if (node && node->folder)
    for (const auto& entry : node->children) names.push_back(entry.first);
  return names;
}

std::string MemoryFileSystem::HostName(const std::string& path) {
  std::string name = HostPath(path, false);
  for (size_t at; (at = name.find("/./")) != std::string::npos;) name.erase(at, 2);
  if (name.size() > 2 && name.compare(name.size() - 2, 2, "/.") == 0) name.resize(name.size() - 2);
  return name;
}
