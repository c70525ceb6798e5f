#include "windows_error_codes.h"

#include <windows.h>

#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif

int ErrorCodeForWindowsError(unsigned long error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return 53;  // File not found
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return 76;  // Path not found
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_PRIVILEGE_NOT_HELD:
      return 70;  // Permission denied
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
    case ERROR_DISK_QUOTA_EXCEEDED:
      return 61;  // Disk full
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
      return 57;  // Device i/o error
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_SEEK:
      return 72;  // disk media error
    case ERROR_TOO_MANY_OPEN_FILES:
      return 67;  // Too many open Files
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
      return 64;  // Bad Filename
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return 58;  // File already exists
    case ERROR_NOT_SAME_DEVICE:
      return 74;  // Rename across disks
    case ERROR_INVALID_DRIVE:
    case ERROR_DEV_NOT_EXIST:
      return 68;  // Device unavailable
    case ERROR_NOT_READY:
      return 71;  // disk not ready
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_COMMITMENT_LIMIT:
      return 7;  // Out of memory
    default:
      return 75;  // Path / File access error
  }
}
