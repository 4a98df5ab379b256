// Puts name=value into the environment unless it is set already. The C
// library spells this differently on Windows (_putenv_s) and POSIX (setenv).
#pragma once

#include <cstdlib>

namespace test_support {

inline void SetEnvironmentDefault(const char* name, const char* value) {
  if (std::getenv(name) != nullptr) {
    return;
  }
#ifdef _WIN32
  _putenv_s(name, value);
#else
  setenv(name, value, 0);
#endif
}

}  // namespace test_support
