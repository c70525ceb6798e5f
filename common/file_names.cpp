/*
 * Puts the output path before a name, adding no separator.
 */
#include "file_names.h"

#include "program.h"

std::string OutputFile(const Program& program, std::string_view name) {
  return program.state.outputPath + std::string(name);
}
