#pragma once

// The message-table code for a failed Win32 call's GetLastError value, matching what the same
// failure gives on POSIX systems (a missing file 53, a missing folder 76, access refused 70...).
int ErrorCodeForWindowsError(unsigned long error);
