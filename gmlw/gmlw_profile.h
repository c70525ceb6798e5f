#pragma once

#include "profile.h"

// The duplicate finder's constants, option fields and hooks.
ProgramProfile GmlwProfile();
