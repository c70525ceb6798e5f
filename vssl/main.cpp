/*
 * Hands the Vossel profile to RunProgram, whose result becomes the exit code.
 */
#include "vssl_profile.h"
#include "run_program.h"

int main() { return RunProgram(VosselProfile()); }
