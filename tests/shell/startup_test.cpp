// Start-up scenarios: which title the settings select, the statement
// screen, F1 at the statement prompt, and the golden screens.
#include <gtest/gtest.h>

#include "settings/setup_record.h"
#include "shell/hub.h"
#include "terminal/terminal.h"
#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::readBytes;
using testing::RunResult;
using testing::TempDir;
using testing::writeBytes;

// The two titles spell the same sentence in different letter case, and find is case-sensitive, so
// a screen that satisfies this check does not satisfy showsGraphicsTitle by the same words.
bool showsTextTitle(const std::string& screen) {
  return screen.find("** MANAGE YOUR INVESTMENT PYRAMID **") != std::string::npos;
}
bool showsGraphicsTitle(const std::string& screen) {
  return screen.find("Manage your investment pyramid") != std::string::npos;
}

TEST(Startup, WithoutSettingsTheTextTitleShowsAndAnEmptySettingsFileStays) {
  TempDir dir;
  // Each Enter answers one wait and each wait leaves a dump, so dumps[0] is the title and dumps[1]
  // the statement.
  const RunResult r = testing::runKavelto(dir / "VORUR", "\n\n");
  ASSERT_GE(r.dumps.size(), 2u);
  EXPECT_TRUE(showsTextTitle(r.dumps[0].text));
  EXPECT_TRUE(fs::exists(dir / "VORUR" / "SETIT"));
  // Looking for the settings creates the file, but no default record may be written into it.
  EXPECT_EQ(fs::file_size(dir / "VORUR" / "SETIT"), 0u);
}

TEST(Startup, OnlyAGraphicsFlagOfOneSelectsTheGraphicsTitle) {
  // The cases cover another digit, a letter and a zero byte, so a test for "non-zero" or "present"
  // in place of "equal to 1" would fail here.
  const struct {
    std::string firstByte;
    bool graphics;
  } kCases[] = {{"1", true}, {"2", false}, {"Y", false}, {std::string(1, '\0'), false}};
  for (const auto& c : kCases) {
    TempDir dir;
    fs::create_directories(dir / "VORUR");
    // One flag byte plus 127 zero bytes makes a 128-byte file. The zero-byte case is built with a
    // count, because a "\0" literal would convert to an empty string and leave the file one byte
    // short.
    writeBytes(dir / "VORUR" / "SETIT", c.firstByte + std::string(127, '\0'));
    const RunResult r = testing::runKavelto(dir / "VORUR", "\n\n");
    ASSERT_GE(r.dumps.size(), 1u);
    // The byte is printed as a number so that the zero byte is readable in a failure message: '1'
    // shows as 49.
    EXPECT_EQ(showsGraphicsTitle(r.dumps[0].text), c.graphics) << int(c.firstByte[0]);
    EXPECT_EQ(showsTextTitle(r.dumps[0].text), !c.graphics) << int(c.firstByte[0]);
  }
}

// What start-up leaves behind, seen where the program waits: the
// statement screen's colours, then the introductory menu's.
TEST(Startup, LeavesTheStatementColoursThenTheMenuSetsItsOwn) {
  // One Enter runs out of keys at the statement and two run out at the menu, so the number of
  // Enters picks the wait whose state is examined.
  const struct {
    const char* keys;
    int fg, bg, border;
  } kCases[] = {{"\n", 14, 0, 7}, {"\n\n", 15, 9, 7}};
  for (const auto& c : kCases) {
    TempDir dir;
    testing::runScenario(dir / "VORUR", c.keys, [&](Console& console, PrinterPort& printer) {
      Context ctx(console, printer, dir / "VORUR", "01-02-2026");
      // The exception is caught inside the body, while console, printer and ctx still exist and
      // hold the state of the interrupted wait.
      EXPECT_THROW(runKavelto(ctx), KeysExhausted);
      const Colours colours = console.screen().colours();
      EXPECT_EQ(colours.fg, c.fg) << c.keys;
      EXPECT_EQ(colours.bg, c.bg) << c.keys;
      EXPECT_EQ(colours.border, c.border) << c.keys;
      EXPECT_EQ(printer.width(), 132) << c.keys;
      // Enabled and armed are separate states: key 10 is enabled, while of keys 1 and 2 only 1 has
      // been armed at either wait.
      EXPECT_TRUE(console.traps().enabled(10)) << c.keys;
      EXPECT_TRUE(console.traps().armed(1)) << c.keys;
      EXPECT_FALSE(console.traps().armed(2)) << c.keys;
      EXPECT_EQ(ctx.dirs.current(), dir / "VORUR") << c.keys;
      return 0;
    });
  }
}

TEST(Startup, GraphicsTitleTextsStandOnTheFortyColumnGrid) {
  TempDir dir;
  fs::create_directories(dir / "VORUR");
  // A single byte is enough here; the flag takes effect even when the rest of the record is
  // absent.
  writeBytes(dir / "VORUR" / "SETIT", "1");
  const RunResult r = testing::runKavelto(dir / "VORUR", "\n\n");
  const std::string& title = r.dumps[0].text;
  // The indents centre each text in 40 columns, rounded down: (40 - 7) / 2 gives 16 for the name,
  // (40 - 13) / 2 gives 13 for the version and (40 - 22) / 2 gives 9 for the last line.
  EXPECT_EQ(RunResult::row(title, 12), std::string(16, ' ') + "KAVELTO");
  EXPECT_EQ(RunResult::row(title, 15), std::string(13, ' ') + "Version   2.1");
  EXPECT_EQ(RunResult::row(title, 22), std::string(9, ' ') + "Orvo Software Concepts");
  EXPECT_EQ(RunResult::row(title, 25), "             PRESS ENTER?");
  // Back in text mode for the statement screen.
  EXPECT_NE(r.dumps[1].text.find("STATEMENT"), std::string::npos);
}

TEST(Startup, AnythingTypedAtTheTitleAndStatementIsIgnored) {
  TempDir dir;
  // The comma and the digits must not cause a repeated prompt: each line is used up by one wait,
  // which puts the menu at dumps[2].
  const RunResult r = testing::runKavelto(dir / "VORUR", "hello, world\n123abc\n");
  ASSERT_GE(r.dumps.size(), 3u);
  EXPECT_NE(r.dumps[1].text.find("TO CONTINUE PRESS ENTER."), std::string::npos);
  EXPECT_NE(r.dumps[2].text.find("INTRODUCTORY MENU"), std::string::npos);
}

TEST(Startup, F1AndEnterAtTheStatementLeadToTheIntroductoryMenu) {
  TempDir dir;
  // F1 arrives after the Enter that leaves the title. With the menu still third, no further screen
  // comes between it and the statement.
  const RunResult r = testing::runKavelto(dir / "VORUR", "\n<F1>\n");
  ASSERT_GE(r.dumps.size(), 3u);
  EXPECT_NE(r.dumps[2].text.find("INTRODUCTORY MENU"), std::string::npos);
}

TEST(Startup, StatementScreenLayout) {
  TempDir dir;
  const RunResult r = testing::runKavelto(dir / "VORUR", "\n");
  const std::string& statement = r.lastScreen();
  EXPECT_EQ(RunResult::row(statement, 2), std::string(31, ' ') + "STATEMENT");
  testing::expectGolden("statement_screen", statement);
}

TEST(Startup, TextTitleGolden) {
  TempDir dir;
  // With no keys at all the run ends at its first wait, so the last screen is the title and the
  // status is 3.
  const RunResult r = testing::runKavelto(dir / "VORUR", "");
  EXPECT_EQ(r.status, 3);
  testing::expectGolden("text_title", r.lastScreen());
}

TEST(SetupRecord, CodesReadAsNearestWholeNumbersAndZeroWhenEmpty) {
  // A record is one flag character followed by two three-character codes. "1 33110" splits into
  // "1", " 33" and "110"; in "12.6  0" the first code is "2.6", which rounds to 3. Blanks, zero
  // bytes and letters read as 0.
  const struct {
    std::string record;
    int code1;
    int code2;
  } kCases[] = {
      {"1 77 0 ", 77, 0},
      {"1 33110", 33, 110},
      {std::string("2") + std::string(6, '\0'), 0, 0},
      {"12.6  0", 3, 0},
      {"1abc   ", 0, 0},
  };
  for (const auto& c : kCases) {
    TempDir dir;
    writeBytes(dir / "SETIT", c.record);
    HeadlessTerminal terminal({});
    Console console(terminal);
    PrinterPort printer(dir / "LPT1");
    IoContext io(console, printer, dir.path(), "01-02-2026");
    const SetupRecord s = readSetup(io);
    EXPECT_EQ(s.printerCode1, c.code1) << c.record;
    EXPECT_EQ(s.printerCode2, c.code2) << c.record;
    // readSetup must leave no entry in io.files, whatever the record held.
    EXPECT_EQ(io.files.count(), 0u);
  }
  // The text is not padded to a fixed width: 0 gives two characters, while 110 fills three and has
  // no leading blank.
  EXPECT_EQ(printerCodeText(77), " 77");
  EXPECT_EQ(printerCodeText(0), " 0");
  EXPECT_EQ(printerCodeText(110), "110");
}

}  // namespace
}  // namespace kav

namespace kav {
namespace {

// Start-up completes (title, keys, statement) before the failure is told,
// so F1 works in the introductory menu afterwards.
TEST(Startup, AFileThatCannotBeOpenedIsReportedAndTheProgramGoesOn) {
  testing::TempDir dir;
  fs::create_directories(dir / "VORUR" / "SETIT");  // a directory where the file should be
  // The first two Enters pass the title and the statement, the third answers the failure message,
  // and F1 is then pressed at the menu.
  const testing::RunResult r = testing::runKavelto(dir / "VORUR", "\n\n\n<F1>");
  ASSERT_GE(r.dumps.size(), 4u);
  EXPECT_NE(r.dumps[0].text.find("PRESS ENTER?"), std::string::npos);
  EXPECT_NE(r.dumps[1].text.find("TO CONTINUE PRESS ENTER."), std::string::npos);
  EXPECT_NE(r.dumps[2].text.find("THE OPERATION WAS NOT COMPLETED"), std::string::npos);
  EXPECT_NE(r.dumps[2].text.find("SETIT"), std::string::npos);
  EXPECT_EQ(r.bells, 1);
  EXPECT_NE(r.lastScreen().find("INTRODUCTORY MENU"), std::string::npos);
}

}  // namespace
}  // namespace kav
