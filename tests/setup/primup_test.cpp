// The setup program run from a key script: the bytes it leaves in "SETIT",
// the bytes it sends to the printer, its refusals and its ways out.
#include "setup/primup.h"

#include <gtest/gtest.h>

#include "io/io_context.h"
#include "settings/setup_record.h"
#include "setup/printer_code_table.h"
#include "tests/support/full_disk.h"
#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::hex;
using testing::readBytes;
using testing::RunResult;
using testing::TempDir;
using testing::writeBytes;

// Graphics "1", configure "1", then the three Enter pauses of the review:
// the next key is the code choice.
constexpr std::string_view kToCodeChoice = "11\n\n\n";
constexpr std::string_view kTestText = "THIS LINE OF TEXT SHOULD BE ****** 4 INCHES LONG\r\n";

class PrimupTest : public ::testing::Test {
 protected:
  fs::path root() const { return dir_ / "VORUR"; }
  fs::path setit() const { return root() / "SETIT"; }

  RunResult run(std::string_view keys) {
    return testing::runScenario(root(), keys, [&](Console& console, PrinterPort& printer) {
      IoContext io(console, printer, root(), "01-02-2026");
      return runPrimup(io);
    });
  }

  SetupRecord readBack() {
    HeadlessTerminal terminal({});
    Console console(terminal);
    PrinterPort printer(dir_ / "unused.prn");
    IoContext io(console, printer, root(), "01-02-2026");
    return readSetup(io);
  }

  TempDir dir_;
};

// A settings file that cannot be written on a full disk: the setup says it
// was not completed, a SETIT it made is not left behind empty, and one that
// was there keeps its bytes.
TEST_F(PrimupTest, AFullDiskLeavesNoSettingsFileItMadeAndKeepsTheOldOne) {
  const std::string before = std::string("1 77 0 ") + std::string(121, ' ');
  for (const bool setitBefore : {false, true}) {
    SCOPED_TRACE(setitBefore ? "a SETIT was there" : "no SETIT");
    fs::remove_all(root());
    fs::create_directories(root());
    if (setitBefore) writeBytes(setit(), before);
    RunResult r;
    {
      const testing::FullDisk full;
      r = run("2\n");
    }
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.anyScreenContains("THE SETUP WAS NOT COMPLETED - A FILE COULD NOT BE USED:"));
    EXPECT_EQ(fs::exists(setit()), setitBefore);
    if (setitBefore) {
      EXPECT_EQ(readBytes(setit()), before);
    }
  }
}

TEST_F(PrimupTest, CodeLetterStoresCodesAndSendsThemBeforeTheTestLine) {
  struct Case {
    const char* letter;
    std::string_view record;  // first 7 bytes of "SETIT"
    const char* pitch;
  };
  const Case cases[] = {
      {"c", std::string_view("1 77 0 ", 7), "1B 4D 00"},
      {"I", std::string_view("1 33110", 7), "1B 21 6E"},
      {"F", std::string_view("1 30 28", 7), "1B 1E 1C"},
      {"k", std::string_view("1 14 0 ", 7), "1B 0E 00"},
      {"A", std::string_view("1 23 0 ", 7), "1B 17 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    const RunResult r = run(std::string(kToCodeChoice) + c.letter + "1");
    ASSERT_EQ(r.status, 0);
    const std::string bytes = readBytes(setit());
    ASSERT_EQ(bytes.size(), 128u);
    EXPECT_EQ(bytes.substr(0, 7), c.record);
    EXPECT_EQ(bytes.substr(7), std::string(121, '\0'));
    EXPECT_EQ(hex(r.printer.substr(0, 3)), c.pitch);
    EXPECT_EQ(r.printer.substr(3), kTestText);
    EXPECT_EQ(r.bells, 0);
    EXPECT_TRUE(r.anyScreenContains("TEST OF PRINTER"));
    EXPECT_TRUE(r.anyScreenContains("IF THE LINE IS 4 INCHES LONG THE PROGRAM IS MODIFIED FOR YOUR PRINTER"));
  }
}

TEST_F(PrimupTest, StoredCodesReadBackAsKaveltoSeesThem) {
  ASSERT_EQ(run(std::string(kToCodeChoice) + "i1").status, 0);
  const SetupRecord setup = readBack();
  EXPECT_EQ(setup.graphicsCapable, '1');
  EXPECT_EQ(setup.printerCode1, 33);
  EXPECT_EQ(setup.printerCode2, 110);
}

TEST_F(PrimupTest, RefusedKeysBeepAndAskTheCodeChoiceAgain) {
  // Enter (13) and a function key (no character) are below "A" as well.
  const RunResult r = run(std::string(kToCodeChoice) + "LZl5\n<F3>@[`c1");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.bells, 9);
  EXPECT_EQ(readBytes(setit()).substr(0, 7), std::string_view("1 77 0 ", 7));
  EXPECT_EQ(hex(r.printer.substr(0, 3)), "1B 4D 00");
  EXPECT_EQ(r.printer.substr(3), kTestText);
  // Each refusal comes back to a freshly cleared code choice.
  int choiceScreens = 0;
  for (const auto& d : r.dumps)
    if (RunResult::row(d.text, 4) == "TO CONFIGURE YOUR PRINTER --- PRESS THE PRINTER CODE LETTER") ++choiceScreens;
  EXPECT_EQ(choiceScreens, 10);
}

// The choice is drawn afresh after a refusal; the message must survive that
// redraw so that more than the beep tells the user what went wrong.
TEST_F(PrimupTest, ARefusalStaysInViewAboveTheCodeChoiceUntilTheNextKey) {
  for (const char* refused : {"L", "Z", "l", "5", "\n", "<F3>", "@"}) {
    SCOPED_TRACE(refused);
    const RunResult r = run(std::string(kToCodeChoice) + refused);
    EXPECT_EQ(r.bells, 1);
    // The dumps end: the choice, the choice again, end of keys.
    ASSERT_GE(r.dumps.size(), 3u);
    const ScreenDump& first = r.dumps[r.dumps.size() - 3];
    const ScreenDump& again = r.dumps[r.dumps.size() - 2];
    ASSERT_EQ(again.wait, InputWait::Key);
    EXPECT_EQ(RunResult::row(first.text, 3), "");
    EXPECT_EQ(RunResult::row(again.text, 3), "INPUT ERROR - TRY AGAIN");
    EXPECT_EQ(RunResult::row(again.text, 4), RunResult::row(first.text, 4));
    EXPECT_EQ(RunResult::row(again.text, 4), "TO CONFIGURE YOUR PRINTER --- PRESS THE PRINTER CODE LETTER");
  }
  // A review after a refusal comes back to a choice without the message.
  const RunResult review = run(std::string(kToCodeChoice) + "L2\n\n\n");
  ASSERT_GE(review.dumps.size(), 2u);
  EXPECT_EQ(RunResult::row(review.dumps[review.dumps.size() - 2].text, 3), "");
  EXPECT_EQ(RunResult::row(review.dumps[review.dumps.size() - 2].text, 4),
            "TO CONFIGURE YOUR PRINTER --- PRESS THE PRINTER CODE LETTER");
}

TEST_F(PrimupTest, LeavingAtThePrinterQuestionKeepsGraphicsAndClearsOldCodes) {
  fs::create_directories(root());
  writeBytes(setit(), std::string("2 33110") + std::string(121, '\0'));
  const RunResult r = run("12");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(readBytes(setit()), "1" + std::string(127, '\0'));
  EXPECT_TRUE(r.printer.empty());
  const SetupRecord setup = readBack();
  EXPECT_EQ(setup.graphicsCapable, '1');
  EXPECT_EQ(setup.printerCode1, 0);
  EXPECT_EQ(setup.printerCode2, 0);
}

TEST_F(PrimupTest, GraphicsQuestionStoresWhateverKeyWasPressed) {
  struct Case {
    const char* keys;
    char stored;
  };
  const Case cases[] = {{"2", '2'}, {"x", 'x'}, {"<F5>", '\0'}, {"\n", '\r'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const RunResult r = run(std::string(c.keys) + "2");
    ASSERT_EQ(r.status, 0);
    const std::string bytes = readBytes(setit());
    ASSERT_EQ(bytes.size(), 128u);
    EXPECT_EQ(bytes[0], c.stored);
    EXPECT_EQ(bytes.substr(1), std::string(127, '\0'));
  }
}

TEST_F(PrimupTest, AnyKeyButTwoGoesOnToThePrinter) {
  const RunResult r = run("1x");
  EXPECT_EQ(r.status, 3);  // waiting at "PRESS ENTER TO CONTINUE"
  EXPECT_EQ(RunResult::row(r.lastScreen(), 3), "PLACE PAPER IN PRINTER AND PUT PRINTER ON LINE");
  EXPECT_EQ(RunResult::row(r.lastScreen(), 4), "PRESS ENTER TO CONTINUE?");
}

TEST_F(PrimupTest, ExitAtTheCodeChoiceLeavesTheCodesEmpty) {
  const RunResult r = run(std::string(kToCodeChoice) + "1");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(readBytes(setit()), "1" + std::string(127, '\0'));
  EXPECT_TRUE(r.printer.empty());
  EXPECT_EQ(r.lastScreen().find_first_not_of('\n'), std::string::npos) << "the screen is cleared";
}

TEST_F(PrimupTest, ReviewFromTheCodeChoiceShowsTheListAgain) {
  const RunResult r = run(std::string(kToCodeChoice) + "2\n\n\nd1");
  ASSERT_EQ(r.status, 0);
  int firstPages = 0;
  for (const auto& d : r.dumps)
    if (RunResult::row(d.text, 25) == "MAKE NOTE OF YOUR PRINTER CODE (PRESS ENTER FOR MORE PRINTERS)?") ++firstPages;
  EXPECT_EQ(firstPages, 2);
  EXPECT_EQ(hex(r.printer.substr(0, 3)), "1B 3A 00");
}

TEST_F(PrimupTest, WrongKeyAfterTheTestIsRefusedUntilOneOrTwo) {
  const RunResult r = run(std::string(kToCodeChoice) + "c3a1");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.bells, 2);
  EXPECT_TRUE(r.anyScreenContains("ENTRY MUST BE '1' OR '2' -- TRY AGAIN"));
  EXPECT_EQ(r.printer.size(), 3 + kTestText.size()) << "one test line only";
}

TEST_F(PrimupTest, AnotherPrinterOverwritesTheCodesAndKeepsTheGraphicsAnswer) {
  // After "2": the TURN PRINTER OFF pause, then the review asks once more.
  const RunResult r = run("21\n\n\nc2\n\n\n\nI1");
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(r.anyScreenContains("TURN PRINTER OFF, THEN BACK ON"));
  EXPECT_EQ(readBytes(setit()).substr(0, 7), std::string_view("2 33110", 7));
  const std::string expected =
      std::string("\x1B\x4D\x00", 3) + std::string(kTestText) + std::string("\x1B\x21\x6E", 3) + std::string(kTestText);
  EXPECT_EQ(hex(r.printer), hex(expected));
}

TEST_F(PrimupTest, UnusableSettingsFileIsReportedNotPassedOver) {
  fs::create_directories(setit());  // a directory where the file belongs
  const RunResult r = run("1\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_GE(r.bells, 1);
  EXPECT_TRUE(r.anyScreenContains("THE SETUP WAS NOT COMPLETED - A FILE COULD NOT BE USED:"));
  EXPECT_FALSE(r.anyScreenContains("PRINTER CONFIGURIZATION PROGRAM"));
}

TEST_F(PrimupTest, GoldenScreens) {
  const RunResult r = run(std::string(kToCodeChoice) + "1");
  ASSERT_GE(r.dumps.size(), 4u);
  testing::expectGolden("primup_setup_box", r.dumps[0].text);
  testing::expectGolden("primup_printer_list_page1", r.dumps[3].text);
}

// The letters against the bytes each must send, as the printer manuals give
// them; capitals and small letters alike, nothing outside A-K and a-k.
TEST(PrinterCodeTable, LettersGiveTheirPitchBytes) {
  const std::pair<char, const char*> expected[] = {
      {'A', "17 00"}, {'B', "4D 00"}, {'C', "4D 00"}, {'D', "3A 00"}, {'E', "49 00"}, {'F', "1E 1C"},
      {'G', "21 30"}, {'H', "21 32"}, {'I', "21 6E"}, {'J', "45 0A"}, {'K', "0E 00"},
  };
  for (const auto& [letter, bytes] : expected) {
    for (char key : {letter, static_cast<char>(letter + 32)}) {
      SCOPED_TRACE(key);
      const auto code = printerCodeFor(static_cast<std::uint8_t>(key));
      ASSERT_TRUE(code.has_value());
      EXPECT_EQ(code->letter, letter);
      const char pair[2] = {static_cast<char>(code->code1), static_cast<char>(code->code2)};
      EXPECT_EQ(hex(std::string_view(pair, 2)), bytes);
    }
  }
  for (int refused : {0, 13, int{'1'}, int{'@'}, int{'L'}, int{'Z'}, int{'['}, int{'`'}, int{'l'}, int{'z'}, 127, 200, 255})
    EXPECT_FALSE(printerCodeFor(static_cast<std::uint8_t>(refused)).has_value()) << refused;
}

}  // namespace
}  // namespace kav
