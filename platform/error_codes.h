#pragma once

#include "error_code.h"

// The message-table code for a failed system call's errno. folderMissing tells ENOENT for a
// folder on the way (76, "Path not found") from a missing file (53, "File not found").
ErrorCode ErrorCodeForErrno(int error, bool folderMissing = false);
