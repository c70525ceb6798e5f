#pragma once

struct Program;

// NOCAT.TXT in the output folder: every recipe, over all configured folders, without any
// category or whose first category is "None". Recipes flagged for deletion are passed over.
void NoCategoryList(Program& program);
