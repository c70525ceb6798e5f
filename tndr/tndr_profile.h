#pragma once

#include "profile.h"

// The title sorter's constants, option fields and hooks.
ProgramProfile TndrProfile();
