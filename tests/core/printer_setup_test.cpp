// The printer set-up: the paper hints, the three pitch bytes from the
// settings file, and the account directory as the current one afterwards.
#include "core/printer_setup.h"

#include <gtest/gtest.h>

#include "settings/setup_record.h"
#include "tests/shell/shell_fixture.h"

namespace kav::testing {
namespace {

// A settings record as the setup program writes it.
std::string setitBytes(int code1, int code2) {
  // The record is 128 zero bytes, with a '2' in byte 0 and the two codes as text in bytes 1 to 3
  // and 4 to 6.
  std::string record(128, '\0');
  record[0] = '2';
  // Padding with blanks and then cutting to three characters makes each replacement exactly as
  // long as the field, so the second code and the record's length stay put.
  record.replace(1, 3, (printerCodeText(code1) + "   ").substr(0, 3));
  record.replace(4, 3, (printerCodeText(code2) + "   ").substr(0, 3));
  return record;
}

struct SetupRun {
  RunResult result;
  fs::path directoryAfter;
};

// Runs the set-up from inside ACNT1 and notes the current directory within the callback, while the
// context still exists. The default netWorthKey is the zero byte, not the character '0'.
SetupRun runSetup(const fs::path& root, std::string_view keys, char netWorthKey = 0) {
  fs::create_directories(root / "ACNT1");
  SetupRun run;
  run.result = runWithContext(root, keys, [&](Context& ctx) {
    ctx.session.accountDirectory = "ACNT1";
    ctx.session.netWorthKey = netWorthKey;
    ctx.dirs.changeInto("ACNT1");
    printerSetup(ctx);
    run.directoryAfter = ctx.dirs.current();
    EXPECT_EQ(ctx.files.count(), 0u);
  });
  return run;
}

TEST(PrinterSetup, SendsEscapeAndTheTwoConfiguredCodes) {
  struct Case {
    const char* setit;  // "missing", or the codes below
    int code1, code2;
    const char* bytes;
  };
  // The expected bytes are the codes in hex after 1B: 77 gives 4D, 110 gives 6E and 255 gives FF.
  // Without codes to read, both are sent as 00.
  const Case cases[] = {
      {"codes", 77, 0, "1B 4D 00"},
      {"codes", 15, 18, "1B 0F 12"},
      {"codes", 110, 255, "1B 6E FF"},
      {"missing", 0, 0, "1B 00 00"},
      {"empty", 0, 0, "1B 00 00"},
  };
  for (const Case& c : cases) {
    // A new directory for each case keeps an earlier SETIT out of the "missing" case, which writes
    // none.
    TempDir dir;
    const fs::path root = dir / "VORUR";
    fs::create_directories(root);
    const std::string setit = c.setit;
    if (setit == "codes") writeBytes(root / "SETIT", setitBytes(c.code1, c.code2));
    if (setit == "empty") writeBytes(root / "SETIT", "");
    const SetupRun run = runSetup(root, "\n");
    EXPECT_EQ(hex(run.result.printer), c.bytes) << c.setit << " " << c.code1 << " " << c.code2;
    EXPECT_EQ(run.directoryAfter, root / "ACNT1");
  }
}

TEST(PrinterSetup, ShowsThePaperHintsAndWaitsBeforeSending) {
  TempDir dir;
  // With no keys to answer the prompt, the run ends there with status 3, and the last screen still
  // shows the hints.
  const SetupRun run = runSetup(dir / "VORUR", "");
  EXPECT_EQ(run.result.status, 3);
  EXPECT_EQ(run.result.printer, "");  // nothing before the user is ready
  const std::string& screen = run.result.lastScreen();
  EXPECT_EQ(RunResult::row(screen, 4), "PUT THE PRINTER ON LINE - SET THE PAPER");
  EXPECT_EQ(RunResult::row(screen, 5), "FOR STOCK OR BOND INVESTMENTS SET PAPER 1/2 INCH TO RIGHT");
  EXPECT_EQ(RunResult::row(screen, 6), "");
  EXPECT_EQ(RunResult::row(screen, 7), "          PRESS ENTER WHEN READY?");
}

TEST(PrinterSetup, TheFinancialStatementGetsNoPaperHint) {
  TempDir dir;
  // The key is the character '1'. With the stock and bond hint gone, the prompt moves up from row
  // 7 to row 6.
  const SetupRun run = runSetup(dir / "VORUR", "", '1');
  const std::string& screen = run.result.lastScreen();
  EXPECT_EQ(screen.find("FOR STOCK OR BOND"), std::string::npos);
  EXPECT_EQ(RunResult::row(screen, 6), "          PRESS ENTER WHEN READY?");
}

}  // namespace
}  // namespace kav::testing
