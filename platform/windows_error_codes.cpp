/*
 * Sorts Win32 error values into the program's own error codes with one switch, in which related
 * causes share a code. Fail in the Windows file system first settles what depends on the path,
 * such as a missing drive or a folder opened as a file.
 */
#include "windows_error_codes.h"

#include <windows.h>

#ifndef ERROR_DISK_QUOTA_EXCEEDED
// Defined only where windows.h lacks the name, so the case label below compiles either way.
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif

ErrorCode ErrorCodeForWindowsError(unsigned long error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return ErrorCode::kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_PATHNAME:
    // OpenFolder sets this one itself when a file stands where the folder should be.
    case ERROR_DIRECTORY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ErrorCode::kPathNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_PRIVILEGE_NOT_HELD:
      return ErrorCode::kPermissionDenied;
    case ERROR_HANDLE_DISK_FULL:
    // A write that succeeds but moves no bytes is reported with this value too.
    case ERROR_DISK_FULL:
    case ERROR_DISK_QUOTA_EXCEEDED:
      return ErrorCode::kDiskFull;
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
      return ErrorCode::kDeviceIoError;
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_SEEK:
      return ErrorCode::kDiskMediaError;
    case ERROR_TOO_MANY_OPEN_FILES:
      return ErrorCode::kTooManyOpenFiles;
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
      return ErrorCode::kBadFilename;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return ErrorCode::kFileAlreadyExists;
    case ERROR_NOT_SAME_DEVICE:
      return ErrorCode::kRenameAcrossDisks;
    case ERROR_INVALID_DRIVE:
    case ERROR_DEV_NOT_EXIST:
      return ErrorCode::kDeviceUnavailable;
    case ERROR_NOT_READY:
      return ErrorCode::kDiskNotReady;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_COMMITMENT_LIMIT:
      return ErrorCode::kOutOfMemory;
    // A value not listed above, 0 included, ends here, so the caller gets a code for every input.
    default:
      return ErrorCode::kPathFileAccessError;
  }
}
