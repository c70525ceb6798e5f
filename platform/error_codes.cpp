#include "error_codes.h"

#include <cerrno>

int ErrorCodeForErrno(int error, bool folderMissing) {
  switch (error) {
    case ENOENT:
      return folderMissing ? 76 : 53;
    case ENOTDIR:
      return 76;
    case EACCES:
    case EPERM:
    case EROFS:
      return 70;
    case ENOSPC:
#ifdef EDQUOT  // not every system has disk quotas
    case EDQUOT:
#endif
      return 61;
    case EIO:
      return 57;
    case EMFILE:
    case ENFILE:
      return 67;
    case ENAMETOOLONG:
      return 64;
    case EISDIR:
      return 75;
    case EEXIST:
      return 58;
    case EXDEV:
      return 74;
    default:
      return 75;
  }
}
