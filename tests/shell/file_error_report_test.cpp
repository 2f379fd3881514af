// The report of a file that could not be used: the operation is abandoned
// to the menu of its level, and F1 at the report's own prompt leads there
// too instead of ending the program.
#include <gtest/gtest.h>

#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

TEST(FileErrorReport, F1AtItsPromptGoesToTheMenu) {
  TempDir dir;
  const auto root = dir / "VORUR";
  fs::create_directories(root / "STORE");  // a directory where the registry should be
  const std::string keys =
      "\n\n"      // title, statement
      "W"         // the account list cannot open the registry
      "<F1>\n"    // F1 at "PRESS ENTER" of the report
      "S";        // the introductory menu is back; leave
  const auto r = testing::runKavelto(root, keys);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.anyScreenContains("THE OPERATION WAS NOT COMPLETED - A FILE COULD NOT BE USED:"));
  EXPECT_TRUE(r.anyScreenContains("CANNOT OPEN STORE: IS A DIRECTORY"));
  ASSERT_GE(r.dumps.size(), 2u);
  EXPECT_NE(r.dumps[r.dumps.size() - 2].text.find("INTRODUCTORY MENU"), std::string::npos);
}

}  // namespace
}  // namespace kav
