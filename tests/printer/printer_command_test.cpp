// The printer command: one process per printout that receives exactly the
// printout's bytes, nothing started for a printout of pitch codes alone, and
// every way a command can fail told at the end of the printout, within a
// bounded time and without harm to the program.
#include "printer/printer_command.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/scenario.h"

namespace kav {
namespace {

using namespace std::chrono_literals;
using testing::readBytes;
using testing::TempDir;
namespace fs = std::filesystem;

// Generous limits where a test does not wait for them (a busy machine
// must not make a quick command look hung), short ones where it does.
constexpr CommandPrinter::Limits kPatient{5000ms, 5000ms};
constexpr CommandPrinter::Limits kShortStall{200ms, 5000ms};
constexpr CommandPrinter::Limits kShortFinish{5000ms, 300ms};

std::string joined(const PrintoutProblem& problem) {
  std::string text;
  for (const auto& line : problem) text += line + "\n";
  return text;
}

// Each job goes to the next numbered file of `dir`.
std::string numberedJobs(const fs::path& dir) {
  const std::string d = dir.string();
  return "n=$(cat " + d + "/count 2>/dev/null || echo 0); n=$((n+1)); echo $n > " + d + "/count; cat > " + d +
         "/job-$n";
}

TEST(CommandPrinter, EachPrintoutIsOneJobWithExactlyItsBytes) {
  TempDir dir;
  PrinterPort p(std::make_unique<CommandPrinter>(numberedJobs(dir.path())));
  // A zero byte (an unset printer code) and CP437 bytes pass unchanged.
  p.sendPitchCodes(0, 110);
  p.print("A\xC4\xFF");
  p.endLine();
  p.print("B");
  p.endLine();
  EXPECT_TRUE(p.endPrintout().empty());
  p.print("SECOND");
  p.endLine();
  EXPECT_TRUE(p.endPrintout().empty());
  EXPECT_EQ(readBytes(dir / "job-1"), std::string("\x1B\x00\x6E" "A\xC4\xFF\r\nB\r\n", 11));
  EXPECT_EQ(readBytes(dir / "job-2"), "SECOND\r\n");
  EXPECT_FALSE(fs::exists(dir / "job-3"));
}

TEST(CommandPrinter, ALargePrintoutIsNotCutShort) {
  TempDir dir;
  PrinterPort p(std::make_unique<CommandPrinter>("cat > " + (dir / "out").string()));
  std::string expected;
  for (int i = 0; i < 20000; ++i) {  // far more than a pipe holds
    p.print("LINE " + std::to_string(i));
    p.endLine();
    expected += "LINE " + std::to_string(i) + "\r\n";
  }
  EXPECT_TRUE(p.endPrintout().empty());
  EXPECT_EQ(readBytes(dir / "out"), expected);
}

TEST(CommandPrinter, PitchCodesAloneStartNoJob) {
  TempDir dir;
  PrinterPort p(std::make_unique<CommandPrinter>("touch " + (dir / "started").string() + "; cat > /dev/null"));
  p.sendPitchCodes(77, 0);  // the set-up, then the report abandoned
  EXPECT_TRUE(p.endPrintout().empty());
  EXPECT_FALSE(fs::exists(dir / "started"));
}

TEST(CommandPrinter, FailuresAreToldAtTheEndOfThePrintout) {
  const struct {
    const char* name;
    std::string command;
    int lines;  // printed, 20 bytes each
    CommandPrinter::Limits limits;
    const char* reason;
    const char* said;  // in the command's last line of output, or ""
  } kCases[] = {
      {"does not exist", "no-such-printer-command-here", 3, kPatient, "THE COMMAND ENDED WITH EXIT STATUS 127",
       "not found"},
      {"fails", "cat > /dev/null; echo paper jam >&2; exit 3", 3, kPatient, "THE COMMAND ENDED WITH EXIT STATUS 3",
       "paper jam"},
      {"killed", "cat > /dev/null; kill -9 $$", 3, kPatient, "THE COMMAND WAS ENDED BY SIGNAL 9 (KILLED)", ""},
      {"exits at once", "exit 0", 60000, kPatient, "THE COMMAND ENDED BEFORE IT HAD TAKEN THE WHOLE PRINTOUT", ""},
      {"never reads", "sleep 30", 60000, kShortStall, "THE COMMAND TOOK NOTHING FOR 1 SECOND AND WAS STOPPED", ""},
      {"never ends", "cat > /dev/null; sleep 30", 3, kShortFinish,
       "THE COMMAND DID NOT END WITHIN 1 SECOND AND WAS STOPPED", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PrinterPort p(std::make_unique<CommandPrinter>(c.command, c.limits));
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < c.lines; ++i) {
      p.print("0123456789ABCDEFGH");
      p.endLine();
    }
    const PrintoutProblem problem = p.endPrintout();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    ASSERT_GE(problem.size(), 2u) << joined(problem);
    EXPECT_EQ(problem[0], "THE PRINTOUT COULD NOT BE SENT TO THE PRINTER COMMAND");
    EXPECT_EQ(problem[1], c.reason) << joined(problem);
    if (*c.said) {
      ASSERT_EQ(problem.size(), 3u) << joined(problem);
      EXPECT_EQ(problem[2].rfind("IT SAID: ", 0), 0u) << problem[2];
      EXPECT_NE(problem[2].find(c.said), std::string::npos) << problem[2];
    }
  }
}

TEST(CommandPrinter, AStoppedCommandTakesWhatItStartedWithIt) {
  TempDir dir;
  const fs::path late = dir / "late";
  PrinterPort p(std::make_unique<CommandPrinter>(
      "(sleep 1; touch " + late.string() + ") & cat > /dev/null; wait", kShortFinish));
  p.print("X");
  p.endLine();
  ASSERT_FALSE(p.endPrintout().empty());
  std::this_thread::sleep_for(1500ms);
  EXPECT_FALSE(fs::exists(late));
}

TEST(CommandPrinter, AFailedPrintoutDoesNotSpoilTheNext) {
  TempDir dir;
  const std::string d = dir.path().string();
  // Fails the first time only.
  PrinterPort p(std::make_unique<CommandPrinter>(
      "test -e " + d + "/ok || { touch " + d + "/ok; exit 5; }; cat > " + d + "/out", kPatient));
  p.print("ONE");
  p.endLine();
  EXPECT_FALSE(p.endPrintout().empty());
  p.print("TWO");
  p.endLine();
  EXPECT_TRUE(p.endPrintout().empty());
  EXPECT_EQ(readBytes(dir / "out"), "TWO\r\n");
}

}  // namespace
}  // namespace kav
