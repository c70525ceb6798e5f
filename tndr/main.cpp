/*
 * Hands the sorter's profile and the command line to RunProgram, whose result becomes the exit
 * code.
 */
#include "tndr_profile.h"
#include "run_program.h"

int main(int argc, char** argv) {
  return RunProgram(TndrProfile(), argc, argv);
}
