#pragma once

#include <string>
#include <vector>

// The arguments after the program's name, with the host's own conventions put in the GNU form
// the programs read: on Windows "/?" asks for the help, as "--help" does.
std::vector<std::string> HostArguments(int argc, char** argv);
