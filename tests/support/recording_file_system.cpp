/*
 * Records what a run does to an in-memory disk as a list of operations that can be played back
 * step by step. A call's path is first turned into a canonical host path, then the call is made on
 * the disk, and its operation is added after it returns, so a call that throws leaves nothing in
 * the list. Files go by number, which is their index in the recording's initial contents; names_
 * tells which number a path has now, and a rename moves the number to the new path. The mutex
 * guards the recording and names_ while handles write from several threads.
 */
#include "recording_file_system.h"

#include <utility>

namespace {

// The root already ends in its slash, so "/" and "WORK" give "/WORK" and not "//WORK".
std::string Joined(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

void Walk(const MemoryFileSystem& disk, const std::string& folder, DiskTree& tree) {
  tree.folders.insert(folder);
  for (const std::string& name : disk.List(folder)) {
    std::string path = Joined(folder, name);
    // A name that reads as no bytes at all is taken for a folder and walked in turn; an optional
    // holding an empty string still counts as a file.
    if (std::optional<std::string> bytes = disk.ReadFile(path))
      tree.files[path] = std::move(*bytes);
    else
      Walk(disk, path, tree);
  }
}

}  // namespace

std::string CanonicalHostPath(const std::string& hostPath) {
  std::vector<std::string> parts;
  std::string part;
  // The loop runs one step past the end, so the last component is closed just as a slash would
  // close it. "/WORK/./DB/../X/" leaves the parts WORK and X and gives "/WORK/X".
  for (size_t i = 0; i <= hostPath.size(); ++i) {
    if (i < hostPath.size() && hostPath[i] != '/') {
      part += hostPath[i];
      continue;
    }
    if (part == "..") {
      // At the root there is nothing to take back, so "/../X" is "/X".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
  }
  std::string path;
  for (const std::string& p : parts) path += "/" + p;
  return path.empty() ? "/" : path;
}

std::string FolderOfHostPath(const std::string& hostPath) {
  size_t slash = hostPath.find_last_of('/');
  // A slash at 0 means the file stands in the root, where cutting before the slash would give an
  // empty text.
  return slash == 0 || slash == std::string::npos ? "/" : hostPath.substr(0, slash);
}

DiskTree TreeOf(const MemoryFileSystem& disk) {
  DiskTree tree;
  Walk(disk, "/", tree);
  return tree;
}

std::string DiskRecording::Shown(const std::string& hostPath) const {
  if (hostPath == currentFolder) return ".";
  // The slash belongs to the prefix so that "/WORK2/A" is not shown as lying in "/WORK".
  std::string prefix = currentFolder + "/";
  return hostPath.compare(0, prefix.size(), prefix) == 0 ? hostPath.substr(prefix.size())
                                                         : hostPath;
}

std::string DiskRecording::Describe(size_t operation) const {
  const DiskOperation& op = operations[operation];
  switch (op.kind) {
    case DiskOperation::Kind::kCreate:
      return "create " + Shown(op.path);
    case DiskOperation::Kind::kWrite:
      return "write " + std::to_string(op.bytes.size()) + " bytes at " + std::to_string(op.offset) +
             " of file " + std::to_string(op.file);
    case DiskOperation::Kind::kFileFlush:
      return "flush file " + std::to_string(op.file);
    case DiskOperation::Kind::kFolderFlush:
      return "flush folder " + Shown(op.path);
    case DiskOperation::Kind::kRename:
      return "rename " + Shown(op.path) + " -> " + Shown(op.target);
    case DiskOperation::Kind::kLink:
      return "link " + Shown(op.path) + " to file " + std::to_string(op.file);
    case DiskOperation::Kind::kUnlink:
      return "unlink " + Shown(op.path);
  }
  return "?";
}

// An open file: its writes and flushes go into the recording under the file's number.
class RecordingFileSystem::File : public FileHandle {
 public:
  File(RecordingFileSystem& owner, std::unique_ptr<FileHandle> inner, int file, OpenMode mode)
      : owner_(owner), inner_(std::move(inner)), file_(file), append_(mode == OpenMode::kAppend) {}

  size_t ReadAt(std::uint64_t offset, void* buffer, size_t size) override {
    return inner_->ReadAt(offset, buffer, size);
  }
  // The memory file system puts every write of a file opened for appending at its end.
  void WriteAt(std::uint64_t offset, const void* data, size_t size) override {
    // Taken before the write, since the length afterwards includes the new bytes. With 100 bytes
    // in an appended file, a write asked for at 0 is recorded at 100.
    std::uint64_t at = append_ ? inner_->Length() : offset;
    inner_->WriteAt(offset, data, size);
    Written(at, data, size);
  }
  void Append(const void* data, size_t size) override {
    // Outside append mode position_ starts at 0 and moves with Append alone, not with WriteAt:
    // appends of 10 and then 5 bytes are recorded at 0 and 10.
    std::uint64_t at = append_ ? inner_->Length() : position_;
    inner_->Append(data, size);
    position_ = at + size;
    Written(at, data, size);
  }
  std::uint64_t Length() override { return inner_->Length(); }
  void Sync() override {
    inner_->Sync();
    owner_.Record({DiskOperation::Kind::kFileFlush, file_});
  }
  void Close() override { inner_->Close(); }
  bool WriteUncached(bool on) override { return inner_->WriteUncached(on); }
  FileIdentity Identity() override { return inner_->Identity(); }
  FileAccess Access() override { return inner_->Access(); }
  void SetAccess(const FileAccess& access) override { inner_->SetAccess(access); }
  std::unique_ptr<FileView> View(std::uint64_t length) override { return inner_->View(length); }

 private:
  void Written(std::uint64_t at, const void* data, size_t size) {
    if (size == 0) return;
    DiskOperation op{DiskOperation::Kind::kWrite, file_};
    op.offset = at;
    op.bytes.assign(static_cast<const char*>(data), size);
    owner_.Record(std::move(op));
  }

  // The handle refers back to its file system, which must therefore outlive it.
  RecordingFileSystem& owner_;
  std::unique_ptr<FileHandle> inner_;
  int file_;
  bool append_;
  std::uint64_t position_ = 0;
};

RecordingFileSystem::RecordingFileSystem(MemoryFileSystem& disk)
    : ForwardingFileSystem(disk), disk_(disk) {
  DiskTree tree = TreeOf(disk);
  recording_.currentFolder = CanonicalHostPath(disk.HostPath(".\\", false));
  recording_.folders = tree.folders;
  for (auto& [path, bytes] : tree.files) {
    // NewFile adds the slot that the next line fills. The numbers run from 0 in path order, as the
    // map gives the files.
    int file = NewFile();
    recording_.initial[size_t(file)] = std::move(bytes);
    recording_.names[path] = file;
  }
  // recording_.names stays as it was before the run; from here on the calls change names_.
  names_ = recording_.names;
}

RecordingFileSystem::~RecordingFileSystem() = default;

// Once the file system is in use the caller must hold mutex_, as Open does, because this grows the
// recording.
int RecordingFileSystem::NewFile() {
  recording_.initial.emplace_back();
  return int(recording_.initial.size() - 1);
}

std::string RecordingFileSystem::Host(const std::string& path, bool forCreate) const {
  return CanonicalHostPath(disk_.HostPath(path, forCreate));
}

// Takes the lock itself, and a std::mutex must not be locked twice by one thread. Code that
// already holds it, as in Open, Delete and Move, appends to the operations directly.
void RecordingFileSystem::Record(DiskOperation operation) {
  std::lock_guard<std::mutex> lock(mutex_);
  recording_.operations.push_back(std::move(operation));
}

DiskRecording RecordingFileSystem::Recording() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return recording_;
}

std::unique_ptr<FileHandle> RecordingFileSystem::Open(const std::string& path, OpenMode mode) {
  std::string host = Host(path, mode != OpenMode::kRead);
  std::unique_ptr<FileHandle> inner = disk_.Open(path, mode);
  std::lock_guard<std::mutex> lock(mutex_);
  auto named = names_.find(host);
  int file = named == names_.end() ? -1 : named->second;
  // These two modes start a new file even where the name exists; the others go on with the number
  // the name has.
  bool fresh = mode == OpenMode::kWrite || mode == OpenMode::kWritePrivate;
  // The replaced file keeps its number and contents and loses just its name. With five files
  // numbered so far, making file 3 anew gives an unlink of 3 and a create of 5.
  if (fresh && file >= 0)
    recording_.operations.push_back({DiskOperation::Kind::kUnlink, file, host});
  if (fresh || file < 0) {
    file = NewFile();
    names_[host] = file;
    recording_.operations.push_back({DiskOperation::Kind::kCreate, file, host});
  }
  return std::make_unique<File>(*this, std::move(inner), file, mode);
}

void RecordingFileSystem::Delete(const std::string& path) {
  // Resolved while the file still stands under its name.
  std::string host = Host(path, false);
  disk_.Delete(path);
  std::lock_guard<std::mutex> lock(mutex_);
  auto named = names_.find(host);
  if (named == names_.end()) return;
  recording_.operations.push_back({DiskOperation::Kind::kUnlink, named->second, host});
  names_.erase(named);
}

void RecordingFileSystem::Move(const std::string& from, const std::string& to, bool replacing,
                               bool writeThrough) {
  std::string source = Host(from, false);
  std::string target = Host(to, true);
  if (replacing)
    disk_.Replace(from, to);
  else
    disk_.Rename(from, to);
  std::lock_guard<std::mutex> lock(mutex_);
  auto named = names_.find(source);
  // A source without a number, or a move onto itself, changes no name in the recording.
  if (named == names_.end() || source == target) return;
  int file = named->second;
  names_.erase(named);
  // Whatever number the target had is overwritten; no unlink is recorded for it, since kRename
  // itself stands for the replacing.
  names_[target] = file;
  // The link comes first, so a cut between the two operations finds the file under both names
  // rather than under none.
  if (!replacing && renameByLink_) {
    recording_.operations.push_back({DiskOperation::Kind::kLink, file, target});
    recording_.operations.push_back({DiskOperation::Kind::kUnlink, file, source});
    return;
  }
  DiskOperation op{DiskOperation::Kind::kRename, file, source, target};
  op.writeThrough = writeThrough;
  recording_.operations.push_back(std::move(op));
}

void RecordingFileSystem::Rename(const std::string& from, const std::string& to) {
  Move(from, to, false, true);
}

void RecordingFileSystem::Replace(const std::string& from, const std::string& to) {
  Move(from, to, true, true);
}

void RecordingFileSystem::ReplaceScratch(const std::string& from, const std::string& to) {
  Move(from, to, true, false);
}

void RecordingFileSystem::FlushFolder(const std::string& folderPath) {
  std::string host = Host(folderPath, false);
  disk_.FlushFolder(folderPath);
  Record({DiskOperation::Kind::kFolderFlush, -1, host});
}
