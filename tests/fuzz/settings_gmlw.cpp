// The settings file of GMLW through the program's start-up.
#include "fuzz_target.h"
#include "gmlw_profile.h"
#include "settings_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ProgramProfile profile = GmlwProfile();
  CheckSettingsFileStartUp(profile, data, size);
  return 0;
}
