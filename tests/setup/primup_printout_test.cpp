// The setup program's test line as a printout of its own: one job per test,
// over before the choice that follows it, and a printer command that fails
// told before that choice.
#include "setup/primup.h"

#include <gtest/gtest.h>

#include "io/io_context.h"
#include "printer/printer_command.h"
#include "tests/support/recording_printer.h"
#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::hex;
using testing::readBytes;
using testing::RunResult;
using testing::TempDir;

constexpr std::string_view kTestText = "THIS LINE OF TEXT SHOULD BE ****** 4 INCHES LONG\r\n";

RunResult runPrimupWith(const std::filesystem::path& root, std::string_view keys,
                        std::unique_ptr<PrinterDestination> printer) {
  return testing::runScenario(
      root, keys,
      [&](Console& console, PrinterPort& port) {
        IoContext io(console, port, root, "01-02-2026");
        return runPrimup(io);
      },
      std::move(printer));
}

TEST(PrimupPrintout, EachTestLineIsOneJobEndedBeforeTheNextChoice) {
  TempDir dir;
  testing::PrinterLog log;
  const RunResult r = runPrimupWith(dir / "VORUR",
                                    "11\n\n\n"  // graphics, configure, the printer list
                                    "c"         // a code letter: the first test
                                    "2\n"       // another printer: off and on again
                                    "\n\n\n"    // the list once more
                                    "I"         // the second test
                                    "1",        // leave
                                    std::make_unique<testing::RecordingPrinter>(log));
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(log.jobs.size(), 2u);
  EXPECT_EQ(hex(log.jobs[0].bytes().substr(0, 3)), "1B 4D 00");
  EXPECT_EQ(log.jobs[0].bytes().substr(3), kTestText);
  EXPECT_EQ(hex(log.jobs[1].bytes().substr(0, 3)), "1B 21 6E");
  EXPECT_EQ(log.jobs[1].bytes().substr(3), kTestText);
  for (const auto& job : log.jobs) {
    EXPECT_TRUE(job.finished);
    EXPECT_EQ(job.name, "printer-test");
  }
}

TEST(PrimupPrintout, ACommandReceivesTheTestLine) {
  TempDir dir;
  const RunResult r = runPrimupWith(dir / "VORUR", "11\n\n\nc1",
                                    std::make_unique<CommandPrinter>("cat > " + (dir / "out").string()));
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(readBytes(dir / "out"), std::string("\x1B\x4D\x00", 3) + std::string(kTestText));
}

TEST(PrimupPrintout, AFailedTestLineIsToldBeforeTheNextChoice) {
  TempDir dir;
  const RunResult r = runPrimupWith(dir / "VORUR",
                                    "11\n\n\nc"  // to the test
                                    "\n"         // the failure told: Enter
                                    "1",         // leave
                                    std::make_unique<CommandPrinter>("cat > /dev/null; exit 2"));
  ASSERT_EQ(r.status, 0);
  const std::string* told = nullptr;
  for (const auto& d : r.dumps)
    if (d.text.find("THE PRINTOUT COULD NOT BE SENT TO THE PRINTER COMMAND") != std::string::npos) told = &d.text;
  ASSERT_NE(told, nullptr);
  EXPECT_NE(told->find("THE COMMAND ENDED WITH EXIT STATUS 2"), std::string::npos);
  // Then the choice, on a cleared screen.
  const std::string& last = r.lastScreen();
  EXPECT_EQ(RunResult::row(last, 2), "TO EXIT THE PROGRAM ---------- PRESS 1");
  EXPECT_EQ(last.find("COULD NOT BE SENT"), std::string::npos);
}

}  // namespace
}  // namespace kav
