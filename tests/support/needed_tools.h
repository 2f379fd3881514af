// Tests that run an installed program (a PDF reader, an accounting tool)
// skip where it is missing, with one line naming the Debian package that
// holds it; .ci/run installs them all, so CI never skips.
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace kav::testing {

inline bool toolInstalled(const std::string& tool) {
  const std::string command = "command -v '" + tool + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

}  // namespace kav::testing

#define KAVELTO_SKIP_WITHOUT(tool, package)                                                 \
  if (!::kav::testing::toolInstalled(tool))                                                 \
  GTEST_SKIP() << tool << " is not installed: install the Debian package " << package \
               << " (apt-get install " << package << ")"
