#pragma once

struct Program;

// Reads the settings file of the current folder into OptionValues, OutputPath and the
// PathGrid, creating it with the defaults first when it is missing or empty (a batch run
// fails then instead). A file that ends too early throws TrappedError{ErrorCode::kInputPastEnd}.
void LoadSettings(Program& program);
// Rewrites the settings file from the run state, through a temporary file and a rename, so a
// failed save keeps the previous file.
void SaveSettings(Program& program);
// OptionValues back to the profile's defaults; the paths stay as they are.
void SetDefaultOptions(Program& program);
