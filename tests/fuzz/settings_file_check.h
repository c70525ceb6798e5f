#pragma once

#include <cstddef>
#include <cstdint>

#include "profile.h"

// One start-up of the program on a folder that holds the given bytes as its settings file,
// with ESC at the title screen (or, throughPathScreen, a key there and ESC on the path screen,
// which shows and checks every value read); checks the outcome and the settings file it leaves.
void CheckSettingsFileStartUp(const ProgramProfile& profile, const std::uint8_t* data,
                              std::size_t size, bool throughPathScreen = false);
