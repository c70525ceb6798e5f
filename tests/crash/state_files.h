#pragma once

#include <map>
#include <string>

#include "crash_states.h"
#include "memory_file_system.h"

// A crash state's files by host path, looked up by names relative to the current folder, and
// told in failure messages.
namespace crash {

using Files = std::map<std::string, std::string>;

Files FilesOf(const CrashState& state);
// The file of that name (relative to the current folder); nullptr when missing.
const std::string* In(const Files& files, const std::string& name);
// Both missing, or both with the same bytes.
bool Same(const std::string* a, const std::string* b);
// A file as a failure message tells it: missing, or its size and whether its bytes are old's,
// made's, or made's up to some byte.
std::string Told(const std::string* bytes, const std::string* old, const std::string* made);

// The disk a user finds after the power cut: the recording's folders and the state's files.
void LayOut(const DiskRecording& recording, const CrashState& state, MemoryFileSystem& disk);

}  // namespace crash
