// The two programs on one data root: the codes PRIMUP stores are the bytes
// KAVELTO's printer set-up sends before a report.
#include <gtest/gtest.h>

#include "core/context.h"
#include "core/printer_setup.h"
#include "setup/primup.h"
#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::RunResult;
using testing::TempDir;

// PRIMUP and KAVELTO run one after the other on a root that is fresh for each letter, so the files
// under that root are what carries the codes across. For "c" both must produce 1B 4D 00.
TEST(PrimupThenKavelto, PrinterSetUpSendsTheCodesPrimupStored) {
  const struct {
    const char* letter;
    const char* bytes;
  } kCases[] = {{"c", "1B 4D 00"}, {"I", "1B 21 6E"}, {"F", "1B 1E 1C"}};
  for (const auto& c : kCases) {
    TempDir dir;
    const fs::path root = dir / "VORUR";
    // Graphics yes, configure, the three list pauses, the letter, leave.
    const RunResult primup = testing::runScenario(
        root, std::string("11\n\n\n") + c.letter + "1", [&](Console& console, PrinterPort& printer) {
          IoContext io(console, printer, root, "01-02-2026");
          return runPrimup(io);
        });
    ASSERT_EQ(primup.status, 0) << c.letter;
    // The first three bytes PRIMUP prints are compared, and anything after them is left open.
    EXPECT_EQ(testing::hex(primup.printer.substr(0, 3)), c.bytes) << c.letter;

    const RunResult kavelto = testing::runScenario(root, "\n", [&](Console& console, PrinterPort& printer) {
      Context ctx(console, printer, root, "01-02-2026");
      printerSetup(ctx);
      return 0;
    });
    // KAVELTO's whole output is compared, so set-up must send exactly these three bytes and
    // nothing after them.
    EXPECT_EQ(testing::hex(kavelto.printer), c.bytes) << c.letter;
  }
}

TEST(PrimupThenKavelto, LeavingPrimupBeforeTheCodesMakesKaveltoSendZeros) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  // With "22" PRIMUP ends before any letter is chosen, so no codes have been picked.
  testing::runScenario(root, "22", [&](Console& console, PrinterPort& printer) {
    IoContext io(console, printer, root, "01-02-2026");
    return runPrimup(io);
  });
  const RunResult kavelto = testing::runScenario(root, "\n", [&](Console& console, PrinterPort& printer) {
    Context ctx(console, printer, root, "01-02-2026");
    printerSetup(ctx);
    return 0;
  });
  // The leading 1B is sent even so; the two bytes after it are zero.
  EXPECT_EQ(testing::hex(kavelto.printer), "1B 00 00");
}

}  // namespace
}  // namespace kav
