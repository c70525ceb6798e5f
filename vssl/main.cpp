#include "run_program.h"
#include "vssl_profile.h"

int main() {
  return RunProgram(VosselProfile());
}
