/*
 * Shows the path screen first, then whichever screen the last answer asks for, until an answer is
 * start or abort.
 */
#include "dialogue.h"

#include "parameter_screen.h"
#include "path_screen.h"
#include "program.h"

Choice RunDialogue(Program& program) {
  program.state.validationFailed = false;
  Choice choice = Choice::kPaths;
  while (choice == Choice::kPaths || choice == Choice::kParameters)
    choice = choice == Choice::kPaths ? PathScreen(program) : ParameterScreen(program);
  return choice;
}
