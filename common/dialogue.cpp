#include "dialogue.h"

#include "parameter_screen.h"
#include "path_screen.h"
#include "program.h"

void RunDialogue(Program& program) {
  program.state.validationFailed = false;
  // Each screen returns when the user asks for the other; ENTER and ESC end the run from
  // inside them.
  for (;;) {
    PathScreen(program);
    ParameterScreen(program);
  }
}
