// The function keys of the rate-of-return section: F1 to its end menu
// from every prompt, the F4 list's return to the file question, the end
// menu itself, and a run reached from the master menu.
#include "irr/rate_of_return.h"

#include <gtest/gtest.h>

#include "tests/irr/irr_fixture.h"
#include "tests/shell/shell_fixture.h"

namespace kav {
namespace {

using namespace testing;

const TransactionRecord kBuy{"01/15/84", "100", "10", "", ""};

// Every prompt of a run, as the keys that lead to it.
struct Prompt {
  const char* what;
  const char* keys;
  bool line;  // a line prompt: the key acts when Enter ends the line
};

const Prompt kPrompts[] = {
    {"the file question", "", true},
    {"the missing file's prompt", "S9\n", true},
    {"the value screen", "S1\n", false},
    {"the expected value", "S1\n2", true},
    {"the portfolio's refusal", "S1\n1", true},
    {"the date question", "S1\n21210\n", true},
    {"a refused date", "S1\n21210\n12/31/83\n", true},
    {"the same month", "S1\n21210\n01/20/84\n", true},
    {"the result", "S1\n21210\n01/15/86\n", false},
    {"the printer prompt", "S1\n21210\n01/15/86\n1", true},
    {"the continue prompt after the hard copy", "S1\n21210\n01/15/86\n1\n", true},
    {"the out-of-sequence prompt", "S2\n21210\n01/15/86\n", true},
    {"the continue prompt after a failure", "S2\n21210\n01/15/86\n\n", true},
    {"the missing record 1", "S3\n21210\n01/15/86\n", true},
    {"a total loss", "S4\n21210\n01/15/86\n", true},
    {"the end menu", "S1\n21210\n01/15/86\n\n", false},
};

class RateOfReturnKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    writeInvestment(root(), "S1", testHeader(), {kBuy});
    writeInvestment(root(), "S2", testHeader(), {{"03/01/84", "100", "10", "", ""}, {"02/10/84", "", "", "", "5"}});
    writeInvestment(root(), "S3", testHeader(), {TransactionRecord::deletionMark(), kBuy});
    writeInvestment(root(), "S4", testHeader(), {});
  }
  fs::path root() const { return dir_ / "VORUR"; }

  TempDir dir_;
};

TEST_F(RateOfReturnKeys, F1LeadsToTheEndMenuFromEveryPrompt) {
  for (const Prompt& p : kPrompts) {
    const std::string keys = std::string(p.keys) + "<F1>" + (p.line ? "\n" : "") + "2";
    const SectionRun r = runSection(root(), keys);
    EXPECT_EQ(r.result().status, 0) << p.what;
    EXPECT_EQ(r.left, Place::IntroductoryMenu) << p.what;
    ASSERT_GE(r.places.size(), 2u) << p.what;
    EXPECT_EQ(r.places.back(), Place::RateOfReturnEndMenu) << p.what;
    // On a cleared screen.
    const std::string menu = r.result().dumps.at(r.result().dumps.size() - 2).text;
    EXPECT_EQ(RunResult::row(menu, 3), "") << p.what << "\n" << menu;
    EXPECT_EQ(RunResult::row(menu, 4), "              FOR ANOTHER YIELDMAP RUN ------------ PRESS 1") << p.what;
    EXPECT_EQ(RunResult::row(menu, 5), "              TO RETURN TO INTRODUCTORY MENU ------ PRESS 2") << p.what;
    EXPECT_EQ(r.result().printer.empty(), std::string_view(p.what) != "the continue prompt after the hard copy")
        << p.what;
  }
}

TEST_F(RateOfReturnKeys, F1InATypedAnswerActsOnEnter) {
  const SectionRun r = runSection(root(), "S1<F1>\n2");
  EXPECT_EQ(r.places, (std::vector<Place>{Place::RateOfReturn, Place::RateOfReturnEndMenu}));
  EXPECT_FALSE(r.result().anyScreenContains("TO USE THE PRESENT PORTFOLIO VALUE"));
}

// A stand-in for the file-name list: it arms F1 for itself as the list
// does, and returns to the innermost point that takes F4.
struct ListStandIn {
  int shown = 0;
  void arm(Context& ctx) {
    ctx.console.traps().arm(4, [this, &ctx] {
      ++shown;
      EXPECT_EQ(ctx.session.actionCode, 11);
      // The run started from an empty session, in the account directory.
      EXPECT_EQ(ctx.session.accountNumber, 0);
      EXPECT_EQ(ctx.dirs.current().filename(), "ACNT1");
      EXPECT_EQ(ctx.console.screen().colours().fg, 14);
      EXPECT_EQ(ctx.console.screen().colours().bg, 0);
      EXPECT_EQ(ctx.console.screen().colours().border, 11);
      ctx.console.traps().arm(1, [] {});
      const ReturnPoint* fileQuestion = ctx.console.returnPoints().innermostTaking(4);
      ASSERT_NE(fileQuestion, nullptr);
      fileQuestion->returnHere();
    });
  }
};

TEST_F(RateOfReturnKeys, TheFileNameListReturnsToTheFileQuestionFromEveryPrompt) {
  for (const Prompt& p : kPrompts) {
    ListStandIn list;
    const std::string keys = std::string(p.keys) + "<F4>" + (p.line ? "\n" : "") +
                             "<F1>\n"  // F1 is armed again at the question
                             "2";
    const SectionRun r = runSection(root(), keys, [&](Context& ctx) { list.arm(ctx); });
    EXPECT_EQ(list.shown, 1) << p.what;
    EXPECT_EQ(r.left, Place::IntroductoryMenu) << p.what;
    EXPECT_EQ(r.places.front(), Place::RateOfReturn) << p.what;
    EXPECT_EQ(r.count(Place::RateOfReturn), 1) << p.what;  // the same run, not a new one
    // The question again at the top of a cleared screen, without the box.
    const auto& dumps = r.result().dumps;
    const std::string& again = dumps.at(dumps.size() - 3).text;
    EXPECT_EQ(again.find("WHAT INVESTMENT FILE ARE YOU CALCULATING?"), 16u) << p.what << "\n" << again;
    EXPECT_EQ(again.find("YIELDMAP"), std::string::npos) << p.what;
    EXPECT_EQ(RunResult::row(dumps.at(dumps.size() - 2).text, 4),
              "              FOR ANOTHER YIELDMAP RUN ------------ PRESS 1")
        << p.what;
  }
}

// After the list the run goes on as a fresh attempt: nothing of the
// interrupted one is kept.
TEST_F(RateOfReturnKeys, AfterTheListARunIsComputedAfresh) {
  ListStandIn list;
  const SectionRun r = runSection(root(),
                                  "S1\n2"                 // the first attempt: an expected value...
                                  "999<F4>\n"             // ...interrupted by the list
                                  "S1\n21210\n01/15/86\n"  // the question again, and a whole run
                                  "\n2",
                                  [&](Context& ctx) { list.arm(ctx); });
  EXPECT_EQ(list.shown, 1);
  EXPECT_TRUE(r.result().anyScreenContains("THE PRESENT VALUE IS ------------     1,210.00"));
  EXPECT_TRUE(r.result().anyScreenContains("INTERNAL RATE OF RETURN IS ------        10.0%"));
}

TEST_F(RateOfReturnKeys, TheEndMenuRefusesOtherKeys) {
  const SectionRun r = runSection(root(),
                                  "<F1>\n"  // the end menu
                                  "x"       // refused
                                  "1"       // another run
                                  "<F1>\n"  // the end menu again
                                  "2");
  EXPECT_EQ(r.places, (std::vector<Place>{Place::RateOfReturn, Place::RateOfReturnEndMenu, Place::RateOfReturn,
                                          Place::RateOfReturnEndMenu}));
  EXPECT_EQ(r.result().bells, 1);
  const std::string refused = r.result().dumps.at(2).text;
  EXPECT_EQ(RunResult::row(refused, 3), "         RESPONSE MUST BE 1 OR 2 - TRY AGAIN.");
  for (int row : {1, 2, 4, 5, 6, 7, 8}) EXPECT_EQ(RunResult::row(refused, row), "") << row;
  EXPECT_EQ(RunResult::row(refused, 9), "              FOR ANOTHER YIELDMAP RUN ------------ PRESS 1");
  // Key 1: a new run from its title.
  EXPECT_NE(r.result().dumps.at(3).text.find("COMPUTING THE INTERNAL RATE OF RETURN"), std::string::npos);
}

// From the master menu through a run and back to the introductory menu,
// in the whole program.
TEST_F(RateOfReturnKeys, ARunFromTheMasterMenu) {
  writeBytes(root() / "STORE", storeBytes("ALPHA", 1));
  const RunResult r = runKavelto(root(), std::string(kStart) +
                                             "W1\n"                  // open account 1
                                             "6"                     // the rate of return
                                             "\n"                    // the file is up to date
                                             "S1\n21210\n01/15/86\n"  // a run
                                             "\n"                    // no hard copy
                                             "1"                     // another run
                                             "<F1>\n"                // F1 at its question
                                             "2",                    // the introductory menu
                                 kToday);
  EXPECT_EQ(r.status, 3);  // the keys end at the introductory menu
  EXPECT_TRUE(r.anyScreenContains("INTERNAL RATE OF RETURN IS ------        10.0%"));
  EXPECT_EQ(screensWith(r, "COMPUTING THE INTERNAL RATE OF RETURN"), 2);
  EXPECT_NE(r.lastScreen().find("INTRODUCTORY MENU"), std::string::npos) << r.lastScreen();
  EXPECT_EQ(r.bells, 0);
}

// The real file-name lists inside a run: F4 at the date question lists the
// names with the account's heading and then asks the file question again.
TEST_F(RateOfReturnKeys, TheFileNameListsReturnToTheFileQuestion) {
  writeBytes(root() / "STORE", storeBytes("ALPHA", 1));
  writeBytes(root() / "ACNT1" / "ABC", portfolioBytes({stockRecord("LISTED ISSUE", 10, 2)}));
  const RunResult r = runKavelto(root(), std::string(kStart) +
                                             "W1\n"      // open account 1
                                             "6"         // the rate of return
                                             "\n"        // the file is up to date
                                             "S1\n"      // the file question
                                             "21210\n"   // the value
                                             "<F4>\n"    // F4 at the date question
                                             "0"         // all file names
                                             "\n"        // resume
                                             "S1\n21210\n01/15/86\n"  // the run again from its file question
                                             "\n"        // no hard copy
                                             "2",        // the introductory menu
                                 kToday);
  EXPECT_TRUE(r.anyScreenContains("LISTED ISSUE"));
  EXPECT_TRUE(r.anyScreenContains("ACCOUNT  1  ALPHA"));
  EXPECT_TRUE(r.anyScreenContains("INTERNAL RATE OF RETURN IS ------        10.0%"));
  EXPECT_NE(r.lastScreen().find("INTRODUCTORY MENU"), std::string::npos) << r.lastScreen();
}

}  // namespace
}  // namespace kav
