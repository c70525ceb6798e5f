#pragma once

struct Program;

// The title screen: banner, description, notices and the two boxes.
void DrawTitleScreen(Program& program);
