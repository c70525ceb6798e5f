// A settings file of any bytes shown and checked by the path screen (a key at the title screen,
// then ESC on the path screen).
#include "fuzz_target.h"
#include "gmlw_profile.h"
#include "settings_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ProgramProfile profile = GmlwProfile();
  CheckSettingsFileStartUp(profile, data, size, true);
  return 0;
}
