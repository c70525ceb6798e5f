#include "run_program.h"
#include "tndr_profile.h"

int main() {
  return RunProgram(TandrilProfile());
}
