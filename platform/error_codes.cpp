/*
 * Maps errno values to message codes in one switch, where several errors may share a code and
 * folderMissing matters for ENOENT alone.
 */
#include "error_codes.h"

#include <cerrno>

ErrorCode ErrorCodeForErrno(int error, bool folderMissing) {
  switch (error) {
    case ENOENT:
      return folderMissing ? ErrorCode::kPathNotFound : ErrorCode::kFileNotFound;
    // Something on the way exists but is no folder, so the path is wrong whatever folderMissing
    // says.
    case ENOTDIR:
      return ErrorCode::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return ErrorCode::kPermissionDenied;
    case ENOSPC:
    case EFBIG:  // past the file-size limit: to the user, as a full disk
#ifdef EDQUOT    // not every system has disk quotas
    case EDQUOT:
#endif
      return ErrorCode::kDiskFull;
    case EIO:
      return ErrorCode::kDeviceIoError;
    case EMFILE:
    case ENFILE:
      return ErrorCode::kTooManyOpenFiles;
    case ENAMETOOLONG:
      return ErrorCode::kBadFilename;
    case EISDIR:
      return ErrorCode::kPathFileAccessError;
    case EEXIST:
      return ErrorCode::kFileAlreadyExists;
    case EXDEV:
      return ErrorCode::kRenameAcrossDisks;
    // Any errno not listed, EBUSY for example, becomes 75, so the caller still gets a named code.
    default:
      return ErrorCode::kPathFileAccessError;
  }
}
