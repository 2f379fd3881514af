// Printouts as jobs: a job from the first byte to endPrintout, what is
// printed written before every wait and in parts when long, the file
// destination held open for the whole job, and the end of a job left open
// when the port goes away.
#include "printer/printer.h"

#include <gtest/gtest.h>

#include "io/io_context.h"
#include "terminal/headless_terminal.h"
#include "terminal/keys.h"
#include "tests/support/full_disk.h"
#include "tests/support/recording_printer.h"
#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::PrinterLog;
using testing::readBytes;
using testing::RecordingPrinter;
using testing::TempDir;
namespace fs = std::filesystem;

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

// A terminal that notes, at each wait, what the printer file holds then.
class WatchingTerminal : public HeadlessTerminal {
 public:
  WatchingTerminal(std::vector<Key> keys, fs::path printerFile)
      : HeadlessTerminal(std::move(keys)), file_(std::move(printerFile)) {}
  Key readKey() override {
    seen.push_back(readBytes(file_));
    return HeadlessTerminal::readKey();
  }
  void pause(int counts) override {
    seen.push_back(readBytes(file_));
    HeadlessTerminal::pause(counts);
  }
  std::vector<std::string> seen;

 private:
  fs::path file_;
};

TEST(PrinterJob, WhatIsPrintedIsInTheFileBeforeEveryWait) {
  TempDir dir;
  WatchingTerminal terminal(parseKeyScript("1\n"), dir / "LPT1");
  Console console(terminal);
  PrinterPort printer(dir / "LPT1");
  IoContext io(console, printer, dir.path(), "01-02-2026");
  printer.sendPitchCodes(77, 0);
  printer.print("FIRST");
  printer.endLine();
  printer.print("PART");  // no line end yet: still before the key
  console.readMenuKey();
  printer.print(" OF A LINE");
  printer.endLine();
  console.pause(100);
  printer.print("LAST");
  console.askText("PRESS ENTER");
  const std::string codes("\x1B\x4D\x00", 3);
  const std::vector<std::string> seen = {codes + "FIRST\r\nPART", codes + "FIRST\r\nPART OF A LINE\r\n",
                                         codes + "FIRST\r\nPART OF A LINE\r\nLAST"};
  EXPECT_EQ(terminal.seen, seen);
}

TEST(PrinterJob, PrintingWithoutAWaitIsHeldThenWrittenInOnePiece) {
  PrinterLog log;
  PrinterPort p(std::make_unique<RecordingPrinter>(log));
  {
    const PrinterPort::LineHold hold(p);
    p.at(1, "REC.");
    p.at(10, "X");
    p.at(20, "Y");
    p.endLine();
  }
  p.print("loose");
  p.print("pieces");
  EXPECT_EQ(log.jobs.at(0).writes.size(), 0u);
  p.flush();
  p.print("MORE");
  p.endPrintout();
  const std::vector<std::string> expected = {"REC.     X         Y\r\nloosepieces", "MORE"};
  EXPECT_EQ(log.jobs.at(0).writes, expected);
  EXPECT_TRUE(log.jobs.at(0).finished);
}

// A long printout is not kept whole in memory: it goes out in parts as the
// hold fills, each part ending where a held line ends.
TEST(PrinterJob, ALongPrintoutIsWrittenInPartsBetweenLines) {
  PrinterLog log;
  PrinterPort p(std::make_unique<RecordingPrinter>(log));
  std::string all;
  for (int n = 0; n < 5000; ++n) {
    const PrinterPort::LineHold hold(p);
    const std::string number = std::to_string(n);
    p.at(1, number);
    p.at(10, "A LINE OF A LONG REPORT");
    p.endLine();
    all += number + std::string(9 - number.size(), ' ') + "A LINE OF A LONG REPORT\r\n";
  }
  const std::size_t partsBeforeTheEnd = log.jobs.at(0).writes.size();
  p.endPrintout();
  const auto& writes = log.jobs.at(0).writes;
  EXPECT_GE(partsBeforeTheEnd, 2u);
  EXPECT_LE(partsBeforeTheEnd, 3u);  // 165,000 bytes in 64 KiB parts
  for (const auto& w : writes) EXPECT_TRUE(w.ends_with("REPORT\r\n"));
  EXPECT_EQ(log.jobs.at(0).bytes(), all);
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
  p.endPrintout();
  EXPECT_EQ(log.jobs.at(0).bytes(), "  PART");
}

// The file takes nothing: the failure comes out of the question the bytes
// were written before, or out of the end of the printout, which is over.
TEST(PrinterJob, AFailedWriteIsToldAtTheNextWaitOrAtTheEnd) {
  if (!fs::exists("/dev/full")) GTEST_SKIP();
  TempDir dir;
  HeadlessTerminal terminal(parseKeyScript("1"));
  Console console(terminal);
  PrinterPort printer(fs::path("/dev/full"));
  IoContext io(console, printer, dir.path(), "01-02-2026");
  printer.print("LOST");
  printer.endLine();
  EXPECT_THROW(console.readMenuKey(), FileError);
  EXPECT_EQ(console.readMenuKey().code(), '1');  // what failed is not tried again
  printer.print("ALSO LOST");
  EXPECT_THROW(printer.endPrintout(), FileError);
  EXPECT_FALSE(printer.printing());
}

// On a full disk a printer file that the printout created is not left
// behind empty; one that was there stays, as it was.
TEST(PrinterJob, AFullDiskLeavesNoEmptyPrinterFileItMade) {
  TempDir dir;
  testing::writeBytes(dir / "OLD.PRN", "");
  for (const char* name : {"NEW.PRN", "OLD.PRN"}) {
    SCOPED_TRACE(name);
    PrinterPort printer(dir / name);
    const testing::FullDisk full;
    printer.print("LOST");
    EXPECT_THROW(printer.endPrintout(), FileError);
  }
  EXPECT_FALSE(fs::exists(dir / "NEW.PRN"));
  EXPECT_EQ(readBytes(dir / "OLD.PRN"), "");
}

// A printer path of the user's that is a link to a missing file creates
// that file, as an ordinary open does.
TEST(PrinterJob, APrinterPathLinkedToNothingCreatesTheFileItNames) {
  TempDir dir;
  fs::create_symlink(dir / "target.prn", dir / "link.prn");
  PrinterPort printer(dir / "link.prn");
  printer.print("THROUGH");
  printer.endPrintout();
  EXPECT_EQ(readBytes(dir / "target.prn"), "THROUGH");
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
