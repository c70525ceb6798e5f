#include "dialogue.h"

#include "closing_step.h"
#include "program.h"

void RunDialogue(Program& program) {
  program.state.validationFailed = false;
  ClosingStep(program);
}
