// The file-name question and the opening of the header it names.
#include "core/investment_file_question.h"

#include <gtest/gtest.h>

#include "tests/support/account_fixture.h"

namespace kav {
namespace {

using testing::TempDir;
using testing::writeBytes;

TEST(InvestmentFileQuestion, SelectAndOpen) {
  TempDir dir;
  const auto root = dir / "VORUR";
  auto run = testing::runInAccount(root,
                                   "X7\n"  // no such type letter: refused
                                   "SA\n"  // no number: refused
                                   "s7\n",  // accepted, upper-cased
                                   [&](Context& ctx) {
    const auto sel = selectInvestmentFile(ctx);
    EXPECT_EQ(sel.name, "S7");
    EXPECT_EQ(sel.type, InvestmentType::Stock);
    // Answered: F4 no longer returns to it.
    EXPECT_EQ(ctx.console.returnPoints().innermostTaking(4), nullptr);
    return Place::MasterMenu;
  });
  EXPECT_EQ(run.result.bells, 2);
  EXPECT_TRUE(run.result.anyScreenContains("IMPROPER FILE NAME - TRY AGAIN."));
  EXPECT_TRUE(run.result.anyScreenContains("WHAT INVESTMENT FILE DO YOU WANT?"));

  auto rerecord = testing::runInAccount(root, "S1\n", [&](Context& ctx) {
    selectInvestmentFile(ctx, FileQuestion::ReRecord);
    return Place::MasterMenu;
  });
  EXPECT_TRUE(rerecord.result.anyScreenContains("WHAT FILE DO YOU WANT TO RE-RECORD TO THE PORTFOLIO FILE?"));

  // A zero-byte header file and a missing one both count as missing and
  // leave no header file behind.
  const fs::path acct = root / "ACNT1";
  writeBytes(acct / "S07", "");
  for (const char* name : {"S07", "S0"}) {
    auto missing = testing::runInAccount(root, "\n", [&](Context& ctx) {
      openInvestmentHeader(ctx, name);
      return Place::Exit;
    });
    EXPECT_TRUE(missing.jumped);
    EXPECT_EQ(missing.place, Place::MasterMenu);
    EXPECT_TRUE(missing.result.anyScreenContains("FILE DOES NOT EXIST - PRESS ENTER?"));
    EXPECT_FALSE(fs::exists(acct / name)) << name;
  }
}

// A trap handler that returns to the innermost point taking F4 gets the
// whole question from its start; the answer then given is the one taken.
TEST(InvestmentFileQuestion, AskedAgainFromItsStartOnRequest) {
  TempDir dir;
  int asked = 0;
  auto run = testing::runInAccount(
      dir / "VORUR",
      "S9<F4>\n"  // F4 interrupts the first answer
      "S2\n",     // the question again: S2
      [&](Context& ctx) {
        const auto sel = selectInvestmentFile(ctx);
        EXPECT_EQ(sel.name, "S2");
        return Place::MasterMenu;
      },
      0,
      [&](Context& ctx) {
        ctx.console.traps().arm(4, [&ctx, &asked] {
          ++asked;
          const ReturnPoint* question = ctx.console.returnPoints().innermostTaking(4);
          ASSERT_NE(question, nullptr);
          question->returnHere();
        });
      });
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(run.jumped);
  EXPECT_EQ(run.result.bells, 0);
  int questions = 0;
  for (const auto& d : run.result.dumps)
    if (d.text.find("WHAT INVESTMENT FILE DO YOU WANT?") != std::string::npos) ++questions;
  EXPECT_EQ(questions, 2);
}

}  // namespace
}  // namespace kav
