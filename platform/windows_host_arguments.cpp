/*
 * Copies the arguments after the program's name, turning "/?" into "--help" until a "--".
 */
#include "host_arguments.h"

std::vector<std::string> HostArguments(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  for (std::string& argument : arguments) {
    if (argument == "--") break;  // what follows is no option
    if (argument == "/?") argument = "--help";
  }
  return arguments;
}
