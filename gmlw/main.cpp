/*
 * Hands the program's profile to the shared runner, whose result becomes the exit code.
 */
#include "gmlw_profile.h"
#include "run_program.h"

int main() { return RunProgram(GemlowProfile()); }
