// The settings file of VSSL through the program's start-up.
#include "fuzz_target.h"
#include "settings_file_check.h"
#include "vssl_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ProgramProfile profile = VsslProfile();
  CheckSettingsFileStartUp(profile, data, size);
  return 0;
}
