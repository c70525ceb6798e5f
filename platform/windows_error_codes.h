#pragma once

#include "error_code.h"

// The message-table code for a failed Win32 call's GetLastError value, matching what the same
// failure gives on POSIX systems (a missing file 53, a missing folder 76, access refused 70...).
ErrorCode ErrorCodeForWindowsError(unsigned long error);
