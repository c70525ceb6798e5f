#pragma once

struct Program;

// What the user chose on a screen of the dialogue: the other screen, start or abort.
enum class Choice { kPaths, kParameters, kStart, kAbort };

// The dialogue after the title screen: the path screen and the parameter screen, one after the
// other, until the user starts the processing (kStart) or aborts with ESC (kAbort).
Choice RunDialogue(Program& program);
