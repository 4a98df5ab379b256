// A pad that SDL's own mapping database does not know plays once a
// gamecontrollerdb.txt beside the resource folder describes it, whether it
// was plugged in before the start or after. A fresh start each time: the file
// is read at start-up.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "platform_test_support.h"
#include "tests/platform/probe/probe_stick.h"

namespace {

using platform_test::TempFolder;

// The probe's stick, attached here only long enough to learn the GUID SDL gives it.
std::string ProbeStickGuid() {
  const SDL_VirtualJoystickDesc desc = platform_probe::UnknownStick();
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  EXPECT_GE(index, 0) << SDL_GetError();
  char guid[64] = {};
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
  SDL_JoystickDetachVirtual(index);
  platform::ProcessMessages();
  return guid;
}

int PressTheStickIn(const TempFolder& folder, const char* plugged) {
  const std::string command = "cd '" + folder.File("") + "' && " + LDZ_PLATFORM_PROBE + " pad " + plugged;
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PadMappingFile, AnUnknownStickPlaysOnceTheFileBesideTheResourceFolderMapsIt) {
  const std::string guid = ProbeStickGuid();
  ASSERT_EQ(guid.size(), 32u);
  for (const char* plugged : {"before", "after"}) {
    TempFolder folder;
    EXPECT_EQ(PressTheStickIn(folder, plugged), 5) << "plugged in " << plugged << ": without a mapping it is no pad";
    // Button 1 as A: it stands for Z.
    std::ofstream(folder.File("gamecontrollerdb.txt")) << guid << ",Lumen Drift probe stick,a:b1,b:b0,platform:Linux,\n";
    EXPECT_EQ(PressTheStickIn(folder, plugged), 0) << "plugged in " << plugged;
  }
}

}  // namespace
