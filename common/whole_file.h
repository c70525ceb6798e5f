#pragma once

#include <string>
#include <string_view>

class FileSystem;

// Puts bytes in place as the whole of the file named by path, so that a power cut leaves the
// file as it was or as it is now, never cut short: they go to a temporary file beside it (its
// name with "$" for the last letter), which is flushed and then renamed over it, and the folder
// is flushed. A failure throws; before the rename it keeps the file as it was and removes the
// temporary file.
void SaveWholeFile(FileSystem& files, const std::string& path, std::string_view bytes);
