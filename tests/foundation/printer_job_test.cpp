// Printouts as jobs: a job from the first byte to endPrintout, one write per
// report line, the file destination held open for the whole job, and the
// end of a job left open when the port goes away.
#include "foundation/printer.h"

#include <gtest/gtest.h>

#include "tests/support/recording_printer.h"
#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::PrinterLog;
using testing::readBytes;
using testing::RecordingPrinter;
using testing::TempDir;

TEST(PrinterJob, AJobRunsFromTheFirstByteToItsEnd) {
  PrinterLog log;
  PrinterPort p(std::make_unique<RecordingPrinter>(log));
  EXPECT_FALSE(p.printing());
  EXPECT_TRUE(p.endPrintout().empty());  // no printout, no job
  EXPECT_TRUE(log.jobs.empty());

  p.sendPitchCodes(77, 0);
  EXPECT_TRUE(p.printing());
  p.namePrintout("investment-S1");
  p.print("A");
  p.endLine();
  EXPECT_TRUE(p.endPrintout().empty());
  p.print("B");
  p.endLine();
  p.endPrintout();

  ASSERT_EQ(log.jobs.size(), 2u);
  EXPECT_EQ(log.jobs[0].bytes(), std::string("\x1B\x4D\x00" "A\r\n", 6));
  EXPECT_EQ(log.jobs[0].name, "investment-S1");
  EXPECT_EQ(log.jobs[1].bytes(), "B\r\n");
  EXPECT_EQ(log.jobs[1].name, "printout");  // a name lasts for its printout only
  EXPECT_TRUE(log.jobs[1].finished);
  EXPECT_FALSE(p.printing());
}

TEST(PrinterJob, TheProblemOfAJobIsHandedBackAtItsEnd) {
  PrinterLog log;
  log.problem = {"THE PRINTOUT COULD NOT BE SENT", "WHY"};
  PrinterPort p(std::make_unique<RecordingPrinter>(log));
  p.print("X");
  EXPECT_EQ(p.endPrintout(), log.problem);
}

TEST(PrinterJob, APortThatGoesAwayEndsItsJob) {
  PrinterLog log;
  {
    PrinterPort p(std::make_unique<RecordingPrinter>(log));
    p.print("X");
  }
  ASSERT_EQ(log.jobs.size(), 1u);
  EXPECT_TRUE(log.jobs[0].finished);
}

TEST(PrinterJob, AHeldLineGoesOutInOneWriteWhenItEnds) {
  PrinterLog log;
  PrinterPort p(std::make_unique<RecordingPrinter>(log));
  {
    const PrinterPort::LineHold hold(p);
    p.at(1, "REC.");
    p.at(10, "X");
    p.at(20, "Y");
    EXPECT_EQ(log.jobs.at(0).writes.size(), 0u);  // nothing while the line is open
    p.endLine();
  }
  p.print("loose");  // outside a held line, pieces go out as printed
  p.print("pieces");
  ASSERT_EQ(log.jobs.size(), 1u);
  const std::vector<std::string> expected = {"REC.     X         Y\r\n", "loose", "pieces"};
  EXPECT_EQ(log.jobs[0].writes, expected);
}

TEST(PrinterJob, AHeldLineLeftByAnExceptionIsStillSent) {
  PrinterLog log;
  PrinterPort p(std::make_unique<RecordingPrinter>(log));
  try {
    const PrinterPort::LineHold hold(p);
    p.at(3, "PART");
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(log.jobs.at(0).bytes(), "  PART");
}

TEST(PrinterJob, TheFileIsHeldOpenForTheWholeJob) {
  TempDir dir;
  PrinterPort p(dir / "LPT1");
  p.print("FIRST");
  // Moved away mid-job, the open file still takes the rest of the job.
  std::filesystem::rename(dir / "LPT1", dir / "moved");
  p.print(" REST");
  p.endLine();
  p.endPrintout();
  EXPECT_EQ(readBytes(dir / "moved"), "FIRST REST\r\n");
  // The next printout opens the file anew.
  p.print("NEXT");
  p.endPrintout();
  EXPECT_EQ(readBytes(dir / "LPT1"), "NEXT");
}

TEST(PrinterJob, FilePrintoutsFollowOneAnotherInTheFile) {
  TempDir dir;
  PrinterPort p(dir / "LPT1");
  p.sendPitchCodes(77, 0);
  p.print("ONE");
  p.endLine();
  p.endPrintout();
  p.sendPitchCodes(77, 0);
  p.print("TWO");
  p.endLine();
  p.endPrintout();
  EXPECT_EQ(readBytes(dir / "LPT1"), std::string("\x1B\x4D\x00ONE\r\n\x1B\x4D\x00TWO\r\n", 16));
}

}  // namespace
}  // namespace kav
