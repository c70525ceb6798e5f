#pragma once

#include <string>

// Makes a folder (a host path; a relative one starts from the working folder) the process's
// working folder, as if the program had been started there. False, with the system's reason,
// when it cannot be entered.
bool EnterWorkingFolder(const std::string& folder, std::string& reason);
