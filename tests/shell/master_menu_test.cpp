// The account master menu and its sub-menus: which key sets which action
// code, what goes straight back to the master menu, F1 inside an account
// and the confirmation before the rate of return.
#include "shell/master_menu.h"

#include <gtest/gtest.h>

#include "shell/dispatch.h"
#include "shell/function_keys.h"
#include "shell/hub.h"
#include "terminal/terminal.h"
#include "tests/shell/shell_fixture.h"

namespace kav::testing {
namespace {

class MasterMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root() / "ACNT1");
    writeBytes(root() / "STORE", storeBytes("ALPHA", 1));
  }
  fs::path root() const { return dir_ / "VORUR"; }
  // Runs the master menu entry of account 1 once; `check` sees the result.
  RunResult runMenu(std::string_view keys, const std::function<void(Context&, Place)>& check) {
    return runWithContext(root(), keys, [&](Context& ctx) {
      ctx.session.accountDirectory = "ACNT1";
      Place next;
      try {
        next = runMasterMenu(ctx);
      } catch (const JumpTo& jump) {  // F1 abandoned the dispatched task
        next = jump.place;
      }
      check(ctx, next);
    });
  }

  TempDir dir_;
};

TEST_F(MasterMenu, EachTaskKeySetsItsActionCode) {
  struct Case {
    const char* keys;
    int actionCode;  // 0: no dispatch
  };
  // Tasks that ask something are left again with F1 (and Enter); the
  // portfolio reports, where F1 is ignored, with their menu's key 5.
  const Case cases[] = {
      {"1<F1>\n", 2},  {"2<F1>\n", 9},    {"31<F1>\n", 3}, {"32<F1>\n", 4},   {"33<F1>\n", 6},
      {"34<F1>\n", 5}, {"35<F1>\n", 12},  {"36<F1>\n", 10}, {"37<F1>\n", 9},   {"38", 0},
      {"39", 0},       {"3x", 0},         {"41<F1>\n", 1}, {"425", 7},        {"43", 0},
      {"4z", 0},       {"51\n<F1>\n", 1}, {"52\n5", 8},   {"53", 0},         {"6<F1>\n", 11},
  };
  for (const Case& c : cases) {
    const RunResult r = runMenu(c.keys, [&](Context& ctx, Place next) {
      EXPECT_EQ(next, Place::MasterMenu) << c.keys;
      EXPECT_EQ(ctx.session.actionCode, c.actionCode) << c.keys;
      EXPECT_EQ(ctx.session.masterChoice, c.keys[0]) << c.keys;
      EXPECT_EQ(ctx.dirs.current(), root() / "ACNT1") << c.keys;
    });
    EXPECT_EQ(r.status, 0) << c.keys;
    EXPECT_EQ(r.bells, 0) << c.keys;
  }
}

TEST_F(MasterMenu, SevenGoesToTheNetWorthSectionOnAClearedScreen) {
  runMenu("7", [&](Context& ctx, Place next) {
    EXPECT_EQ(next, Place::NetWorthMenu);
    EXPECT_EQ(ctx.session.masterChoice, '7');
    EXPECT_EQ(ctx.session.actionCode, 0);
    EXPECT_EQ(ctx.console.screen().text(), std::string(25, '\n'));
  });
}

TEST_F(MasterMenu, ZeroLeavesForTheIntroductoryMenuWithAnEmptySession) {
  runMenu("0", [&](Context& ctx, Place next) {
    EXPECT_EQ(next, Place::IntroductoryMenu);
    EXPECT_EQ(ctx.session.accountNumber, 0);
    EXPECT_TRUE(ctx.session.accountName.empty());
    EXPECT_EQ(ctx.session.masterChoice, 0);
  });
}

TEST_F(MasterMenu, TheEntryResetsFlagsAndReEntersTheAccount) {
  runWithContext(root(), "", [&](Context& ctx) {
    ctx.session.accountDirectory = "ACNT1";
    ctx.session.reRecordChoice = '1';
    ctx.session.reportLineCount = 40;
    ctx.session.masterChoice = '5';
    try {
      runMasterMenu(ctx);
      ADD_FAILURE() << "the menu should wait for a key";
    } catch (const KeysExhausted&) {
    }
    EXPECT_EQ(ctx.session.reRecordChoice, '0');
    EXPECT_EQ(ctx.session.reportLineCount, 0);
    EXPECT_EQ(ctx.session.masterChoice, 0);
    EXPECT_EQ(ctx.session.accountNumber, 1);
    EXPECT_EQ(ctx.session.accountName, padded("ALPHA"));
    EXPECT_EQ(ctx.dirs.current(), root() / "ACNT1");
    EXPECT_EQ(ctx.console.screen().row(), 20);
    EXPECT_EQ(ctx.console.screen().column(), 42);
  });
}

// An account whose directory went away is left for the introductory
// menu, by Enter or by F1 (which inside the account led to its master menu).
TEST_F(MasterMenu, AnAccountThatCanNotBeReEnteredIsLeft) {
  fs::remove(root() / "ACNT1");
  for (const char* keys : {"\n", "<F1>\n"}) {
    const RunResult r = runWithContext(root(), keys, [&](Context& ctx) {
      armAccountLevel(ctx);
      ctx.session.accountDirectory = "ACNT1";
      Place next;
      try {
        next = runMasterMenu(ctx);
      } catch (const JumpTo& jump) {
        next = jump.place;
      }
      EXPECT_EQ(next, Place::IntroductoryMenu) << keys;
      EXPECT_EQ(ctx.session.accountNumber, 0) << keys;
    });
    EXPECT_TRUE(r.anyScreenContains("THE ACCOUNT CAN NOT BE OPENED:")) << keys;
    EXPECT_EQ(r.bells, 1) << keys;
  }
}

TEST_F(MasterMenu, AWrongKeyBeepsAndDrawsTheMenuAgain) {
  const RunResult r = runMenu("8\n1", [&](Context& ctx, Place) { EXPECT_EQ(ctx.session.actionCode, 2); });
  EXPECT_EQ(r.bells, 1);
  ASSERT_GE(r.dumps.size(), 2u);
  EXPECT_NE(r.dumps[1].text.find("\nENTRY ERROR - PRESS ENTER?"), std::string::npos);
}

TEST_F(MasterMenu, TheRateOfReturnIsConfirmedFirst) {
  const RunResult r = runMenu("6\n", [](Context& ctx, Place next) {
    EXPECT_EQ(next, Place::RateOfReturn);
    EXPECT_EQ(ctx.session.actionCode, 11);
  });
  EXPECT_TRUE(r.anyScreenContains("\n\n\nIF FILE IS UP TO DATE PRESS ENTER - OTHERWISE PRESS F1 AND ENTER?"));
  EXPECT_EQ(r.bells, 0);
}

// At the confirmation the rate-of-return section has not started, so the
// file-name list returns to the master menu.
TEST_F(MasterMenu, TheFileNameListAtTheConfirmationReturnsToTheMasterMenu) {
  const RunResult r = runWithContext(root(), "<F4>\n"  // F4 and Enter at the confirmation
                                             "0"        // all file names
                                             "\n",     // resume
                                     [&](Context& ctx) {
    ctx.session.accountDirectory = "ACNT1";
    loadAccountName(ctx);         // as the master menu entry does
    ctx.session.actionCode = 11;  // as the master menu's key 6 sets it
    armAccountLevel(ctx);
    try {
      dispatchAction(ctx);
      ADD_FAILURE() << "the list should leave the confirmation";
    } catch (const JumpTo& jump) {
      EXPECT_EQ(jump.place, Place::MasterMenu);
    }
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.anyScreenContains("TO RESUME OPERATION, PRESS ENTER?"));
  EXPECT_TRUE(r.anyScreenContains(" ACCOUNT  1  ALPHA"));
}

// F1 inside an account: from the menu, a sub-menu, the confirmation and
// the printer set-up it always lands on the master menu.
TEST_F(MasterMenu, F1ReturnsToTheMasterMenuFromEveryStep) {
  for (const char* keys : {"<F1>", "3<F1>", "4<F1>", "5<F1>", "6<F1>\n", "51<F1>\n"}) {
    runWithContext(root(), keys, [&](Context& ctx) {
      ctx.session.accountDirectory = "ACNT1";
      try {
        runMasterMenu(ctx);
        ADD_FAILURE() << keys << " did not abandon the task";
      } catch (const JumpTo& jump) {
        EXPECT_EQ(jump.place, Place::MasterMenu) << keys;
      }
    });
    const RunResult r = runKavelto(root(), std::string(kStart) + "W1\n" + keys, kToday);
    EXPECT_NE(r.lastScreen().find("ACCOUNT MASTER MENU"), std::string::npos) << keys;
    EXPECT_EQ(r.bells, 0) << keys;
    EXPECT_EQ(r.printer, "") << keys;
  }
}

// The master menu draws on what is left, so every way back clears first.
TEST_F(MasterMenu, EveryWayBackClearsTheScreenFirst) {
  const struct {
    const char* keys;
    const char* leftBehind;
  } cases[] = {
      {"38", "EDITING MENU"},
      {"43", "TO SCREEN THE PORTFOLIO"},
      {"53", "TO HARD PRINT THE PORTFOLIO"},
      {"6<F1>\n", "IF FILE IS UP TO DATE"},
      {"x\n", "ENTRY ERROR"},
  };
  for (const auto& c : cases) {
    const RunResult r = runKavelto(root(), std::string(kStart) + "W1\n" + c.keys, kToday);
    const std::string& last = r.lastScreen();
    EXPECT_NE(last.find("ACCOUNT MASTER MENU"), std::string::npos) << c.keys;
    EXPECT_EQ(last.find(c.leftBehind), std::string::npos) << c.keys;
  }
}

TEST_F(MasterMenu, ScreensMatchTheirGoldenCopies) {
  const std::string start = std::string(kStart) + "W1\n";
  expectGolden("master_menu", runKavelto(root(), start, kToday).lastScreen());
  expectGolden("editing_menu", runKavelto(root(), start + "3", kToday).lastScreen());
  expectGolden("screening_menu", runKavelto(root(), start + "4", kToday).lastScreen());
  expectGolden("printing_menu", runKavelto(root(), start + "5", kToday).lastScreen());
}

}  // namespace
}  // namespace kav::testing
