#pragma once

#include "profile.h"

// The category zapper's constants, option fields and hooks.
ProgramProfile VsslProfile();
