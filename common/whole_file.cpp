/*
 * Writes the bytes under a temporary name and syncs them before the rename, so the final name gets
 * complete contents.
 */
#include "whole_file.h"

#include <memory>

#include "file_system.h"

void SaveWholeFile(FileSystem& files, const std::string& path, std::string_view bytes) {
  const std::string temporary = path.substr(0, path.size() - 1) + "$";
  try {
    std::unique_ptr<FileHandle> file = files.Open(temporary, OpenMode::kWrite);
    file->Append(bytes.data(), bytes.size());
    file->Sync();
    file->Close();
    files.Replace(temporary, path);
  } catch (...) {
    // A failed delete is swallowed here so that the caller gets the first error.
    try {
      files.Delete(temporary);
    } catch (const TrappedError&) {
    }
    throw;
  }
  size_t separator = path.find_last_of("\\/");
  files.FlushFolder(separator == std::string::npos ? ".\\" : path.substr(0, separator + 1));
}
