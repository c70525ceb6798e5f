#pragma once

#include <string>

struct RunState;

// The option values of a run, by field number: 1 to the number of parameter fields, as the
// parameter screen and the settings file count them.

// Only "Y" means yes; any other text, a missing one too, counts as no.
bool OptionIsYes(const std::string& value);
bool OptionIsYes(const RunState& state, int field);
// The value as it stands (a hand-edited file may hold any text); empty when there is none.
const std::string& OptionText(const RunState& state, int field);
