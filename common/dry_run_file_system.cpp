#include "dry_run_file_system.h"

#include <string_view>

#include "ascii_case.h"
#include "work_file.h"

namespace {

enum class IndexName { kNone, kIndex, kFresh, kBackup };

// Where the file name of a path text begins.
size_t NameStart(const std::string& path) {
  size_t separator = path.find_last_of("\\/");
  return separator == std::string::npos ? 0 : separator + 1;
}

// Which of a folder's index files a path text names; the file system ignores the case of names,
// and so does this.
IndexName NameOf(const std::string& path) {
  std::string_view name = std::string_view(path).substr(NameStart(path));
  if (EqualsIgnoringAsciiCase(name, "INDEX.MME")) return IndexName::kIndex;
  if (EqualsIgnoringAsciiCase(name, "INDEX.NEW")) return IndexName::kFresh;
  if (EqualsIgnoringAsciiCase(name, "INDEX.BAK")) return IndexName::kBackup;
  return IndexName::kNone;
}

bool IsIndexFile(const std::string& path) {
  return NameOf(path) != IndexName::kNone;
}

std::string FolderOf(const std::string& path) {
  size_t start = NameStart(path);
  return start == 0 ? ".\\" : path.substr(0, start);
}

}  // namespace

DryRunFileSystem::Copies* DryRunFileSystem::CopiesOf(const std::string& path) {
  if (folders_.empty()) return nullptr;
  try {
    auto found = folders_.find(Inner().FolderIdentity(FolderOf(path)));
    return found == folders_.end() ? nullptr : &found->second;
  } catch (const TrappedError&) {
    // A folder that cannot be looked at holds no copy; the file's own look-up says why.
    return nullptr;
  }
}

std::string DryRunFileSystem::Standing(const std::string& path) {
  IndexName name = NameOf(path);
  if (name != IndexName::kIndex && name != IndexName::kFresh) return path;
  Copies* copies = CopiesOf(path);
  if (!copies) return path;
  const std::string& copy = name == IndexName::kIndex ? copies->index : copies->fresh;
  return copy.empty() ? path : copy;
}

std::unique_ptr<FileHandle> DryRunFileSystem::Open(const std::string& path, OpenMode mode) {
  IndexName name = NameOf(path);
  if (name == IndexName::kNone) return Inner().Open(path, mode);
  if (name == IndexName::kFresh && mode != OpenMode::kRead) {
    if (made_ == kIndexCopies) throw TrappedError{ErrorCode::kTooManyOpenFiles, path};
    Copies& copies = folders_[Inner().FolderIdentity(FolderOf(path))];
    copies.fresh = IndexCopyName(++made_);
    return Inner().Open(copies.fresh, mode);
  }
  return Inner().Open(Standing(path), OpenMode::kRead);
}

std::optional<std::uint64_t> DryRunFileSystem::FileLength(const std::string& path) {
  return Inner().FileLength(Standing(path));
}

std::optional<FileIdentity> DryRunFileSystem::IdentityOf(const std::string& path) {
  return Inner().IdentityOf(Standing(path));
}

std::string DryRunFileSystem::FixedName(const std::string& path) {
  return IsIndexFile(path) ? path : Inner().FixedName(path);
}

void DryRunFileSystem::Delete(const std::string& path) {
  if (!IsIndexFile(path)) Inner().Delete(path);
}

void DryRunFileSystem::Rename(const std::string& from, const std::string& to) {
  if (!IsIndexFile(from) && !IsIndexFile(to)) return Inner().Rename(from, to);
  // The new index takes the old one's place: from now on the folder's INDEX.MME is its copy.
  if (NameOf(from) == IndexName::kFresh && NameOf(to) == IndexName::kIndex) {
    Copies* copies = CopiesOf(from);
    if (copies && !copies->fresh.empty()) {
      copies->index = copies->fresh;
      copies->fresh.clear();
    }
  }
}

void DryRunFileSystem::Replace(const std::string& from, const std::string& to) {
  if (!IsIndexFile(from) && !IsIndexFile(to)) Inner().Replace(from, to);
}

void DryRunFileSystem::DeleteScratch(const std::string& path) {
  if (!IsIndexFile(path)) Inner().DeleteScratch(path);
}

void DryRunFileSystem::ReplaceScratch(const std::string& from, const std::string& to) {
  if (!IsIndexFile(from) && !IsIndexFile(to)) Inner().ReplaceScratch(from, to);
}

void DryRunFileSystem::DropCache(const std::string& path) {
  if (!IsIndexFile(path)) Inner().DropCache(path);
}
