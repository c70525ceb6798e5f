#pragma once

struct Program;

// The dialogue after the title screen: the path screen and the parameter screen. It ends in
// the closing step (ENTER on the parameter screen, or ESC anywhere).
[[noreturn]] void RunDialogue(Program& program);
