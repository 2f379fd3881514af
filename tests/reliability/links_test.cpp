// A link where a data file or an account directory should be: each session
// that would write through it is told the file could not be used, and
// nothing changes, neither in the data root nor where the link leads.
#include <gtest/gtest.h>

#include <string>

#include "io/io_context.h"
#include "setup/primup.h"
#include "tests/support/realistic_data_root.h"
#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::TempDir;

constexpr const char* kLinkMessage = "IT IS A LINK, WHICH IS NEVER FOLLOWED";

struct LinkCase {
  const char* what;
  const char* place;  // below the data root; moved outside, a link left in its place
  const char* keys;   // a KAVELTO session that writes there
};

constexpr LinkCase kCases[] = {
    {"the account registry, at account creation", "STORE", "\n\nC\nS"},
    {"the settings file, at start-up", "SETIT", "\n\n\nS"},
    {"a header file, at a header change", "ACNT1/S1", "\n\nW1\n33S1\n\n0S"},
    {"a data file, at adding records", "ACNT1/XS1", "\n\nW1\n31S1\n\n0S"},
    {"a number registry, at creating a stock", "ACNT1/SNM", "\n\nW1\n11\n0S"},
    {"the portfolio file, at re-recording", "ACNT1/ABC", "\n\nW1\n2S1\n1\n0S"},
    {"an account directory, at opening the account", "ACNT1", "\n\nW1\n\nS"},
};

// The data root with `place` moved to `outside` and a link left behind.
void linkOut(const fs::path& root, const fs::path& outside, const std::string& place) {
  fs::create_directories(outside);
  const fs::path target = outside / fs::path(place).filename();
  fs::rename(root / place, target);
  fs::create_symlink(target, root / place);
}

TEST(Links, NoSessionWritesThroughALink) {
  for (const LinkCase& c : kCases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path root = dir / "VORUR";
    testing::writeRealisticDataRoot(root);
    linkOut(root, dir / "outside", c.place);
    const auto rootBefore = testing::snapshotTree(root);
    const auto outsideBefore = testing::snapshotTree(dir / "outside");

    const auto r = testing::runKavelto(root, c.keys);
    EXPECT_EQ(r.status, 0) << r.lastScreen();
    EXPECT_TRUE(r.anyScreenContains(kLinkMessage));
    EXPECT_TRUE(r.anyScreenContains("THE OPERATION WAS NOT COMPLETED - A FILE COULD NOT BE USED:"));
    EXPECT_EQ(testing::snapshotTree(root), rootBefore);
    EXPECT_EQ(testing::snapshotTree(dir / "outside"), outsideBefore);
  }
}

// Account 2 is voided, so the next account created is 2, whose directory
// name here is a link to a directory elsewhere: no account is made.
TEST(Links, ANewAccountIsNotMadeInALinkedDirectory) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::writeRealisticDataRoot(root);
  fs::create_directories(dir / "elsewhere");
  fs::create_directory_symlink(dir / "elsewhere", root / "ACNT2");
  const auto rootBefore = testing::snapshotTree(root);

  const auto r = testing::runKavelto(root,
                                     "\n\n"
                                     "C"                // create an account
                                     "NEW ACCOUNT\n"    // its name
                                     "\n"               // the file-error report
                                     "S");
  EXPECT_EQ(r.status, 0) << r.lastScreen();
  EXPECT_TRUE(r.anyScreenContains("CANNOT CREATE DIRECTORY ACNT2: " + std::string(kLinkMessage)));
  EXPECT_EQ(testing::snapshotTree(root), rootBefore);
  EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
}

TEST(Links, SetupDoesNotWriteTheSettingsThroughALink) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::writeRealisticDataRoot(root);
  linkOut(root, dir / "outside", "SETIT");
  const auto outsideBefore = testing::snapshotTree(dir / "outside");

  int status = -1;
  const auto r = testing::runScenario(root, "11\n\n\nc\n", [&](Console& console, PrinterPort& printer) {
    IoContext io(console, printer, root, "01-02-2026");
    return status = runPrimup(io);
  });
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(r.anyScreenContains("THE SETUP WAS NOT COMPLETED - A FILE COULD NOT BE USED:"));
  EXPECT_TRUE(r.anyScreenContains(kLinkMessage));
  EXPECT_EQ(testing::snapshotTree(dir / "outside"), outsideBefore);
  EXPECT_TRUE(fs::is_symlink(root / "SETIT"));
}

}  // namespace
}  // namespace kav
