/*
 * Changes the process's working folder and, on failure, turns the Windows error into a short
 * reason.
 */
#include <windows.h>

#include <string>

#include "working_folder.h"

bool EnterWorkingFolder(const std::string& folder, std::string& reason) {
  // The arguments are in the ANSI code page, and so is this call.
  if (!folder.empty() && SetCurrentDirectoryA(folder.c_str())) return true;
  // Read before any other system call can replace it; an empty folder made no call, so its error
  // is supplied.
  DWORD error = folder.empty() ? DWORD(ERROR_PATH_NOT_FOUND) : GetLastError();
  char* text = nullptr;
  DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  reason = length > 0 ? std::string(text, length) : "error " + std::to_string(error);
  if (text) LocalFree(text);
  // "Access is denied.\r\n" becomes "Access is denied".
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                             reason.back() == ' ' || reason.back() == '.'))
    reason.pop_back();
  return false;
}
