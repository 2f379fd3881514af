// The NETWORTH MENU: its screen, the keys it takes and refuses, the way
// back to the master menu, F1 inside the section and the printer set-up of
// key 1.
#include "networth/net_worth_menu.h"

#include "shell/accounts.h"
#include "tests/networth/net_worth_fixture.h"

namespace kav::testing {
namespace {

using NetWorthMenu = NetWorthTest;

TEST_F(NetWorthMenu, ScreenMatchesItsGoldenCopy) {
  const RunResult r = run("");
  EXPECT_EQ(r.status, 3);
  expectGolden("net_worth_menu", r.lastScreen());
}

TEST_F(NetWorthMenu, SetsTheSectionColoursAndArmsF1ForItsLife) {
  runWithContext(root(),
                 "<F1>"  // at the menu: the section starts again
                 "P",    // the menu again: back to the master menu
                 [&](Context& ctx) {
    ctx.session.accountDirectory = "ACNT1";
    ctx.console.traps().arm(1, [] { throw JumpTo{Place::MasterMenu}; });
    bool f1ArmedForTheSection = false;
    try {
      showNetWorthMenu(ctx);
    } catch (const JumpTo& jump) {
      f1ArmedForTheSection = jump.place == Place::NetWorthMenu;
    }
    const Place next = showNetWorthMenu(ctx);
    EXPECT_EQ(next, Place::MasterMenu);
    EXPECT_TRUE(f1ArmedForTheSection);
    const auto colours = ctx.console.screen().colours();
    EXPECT_EQ(colours.fg, 15);
    EXPECT_EQ(colours.bg, 9);
    EXPECT_EQ(colours.border, 11);
    EXPECT_EQ(ctx.session.accountName, padded("MY ACCOUNT"));
    EXPECT_EQ(ctx.dirs.current(), account());
    // Left with P: F1 leads to the master menu again.
    try {
      ctx.console.traps().handler(1)();
      ADD_FAILURE() << "F1 should jump";
    } catch (const JumpTo& jump) {
      EXPECT_EQ(jump.place, Place::MasterMenu);
    }
  });
}

TEST_F(NetWorthMenu, PInEitherCaseReturnsToTheMasterMenu) {
  for (const char* key : {"P", "p"}) {
    const RunResult r = run(std::string(key) + "0S");
    EXPECT_EQ(r.status, 0) << key;
    EXPECT_EQ(r.bells, 0) << key;
    ASSERT_GE(r.dumps.size(), 3u);
    const std::string& master = r.dumps[r.dumps.size() - 3].text;
    EXPECT_NE(master.find("ACCOUNT MASTER MENU"), std::string::npos) << key;
    EXPECT_EQ(master.find("NETWORTH MENU"), std::string::npos) << key << "\n" << master;
  }
}

TEST_F(NetWorthMenu, AKeyOtherThanADigitOrPIsRefused) {
  for (const char* key : {"x", "Q", "\n", "-", " ", "<F3>"}) {
    const RunResult r = run(std::string(key) + std::string(kLeave));
    EXPECT_EQ(r.status, 0) << key;
    // F3 means nothing and is swallowed; every other key beeps.
    const bool refused = std::string(key) != "<F3>";
    EXPECT_EQ(r.bells, refused ? 1 : 0) << key;
    EXPECT_EQ(r.pausedWith(2500, "RESPONSE MUST BE FROM 0 TO 9 OR P."), refused) << key;
    // The menu again, drawn afresh, then P.
    ASSERT_GE(r.dumps.size(), 5u);
    EXPECT_TRUE(isNetWorthMenu(r.dumps[r.dumps.size() - 4].text)) << key;
    EXPECT_EQ(r.dumps[r.dumps.size() - 4].text, firstScreenWith(r, "NETWORTH MENU")) << key;
  }
}

TEST_F(NetWorthMenu, F1AtTheMenuDrawsItAgain) {
  const RunResult r = run("<F1><F1>" + std::string(kLeave));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.bells, 0);
  int menus = 0;
  for (const auto& d : r.dumps) menus += isNetWorthMenu(d.text) ? 1 : 0;
  EXPECT_EQ(menus, 3);
}

TEST_F(NetWorthMenu, KeyOneSetsUpThePrinterWithoutTheStockAndBondHint) {
  // No graphics; printer codes 77 and 0.
  writeBytes(root() / "SETIT", "0 77 0 " + std::string(121, ' '));
  const RunResult r = run(
      "1"                  // hard print the financial statement
      "\n"                 // PRESS ENTER WHEN READY
      + std::string(kLeave));
  EXPECT_EQ(r.status, 0);
  const std::string setup = firstScreenWith(r, "PUT THE PRINTER ON LINE - SET THE PAPER");
  ASSERT_FALSE(setup.empty());
  EXPECT_EQ(setup.find("FOR STOCK OR BOND INVESTMENTS"), std::string::npos) << setup;
  EXPECT_EQ(hex(r.printer.substr(0, 4)), "1B 4D 00 20");
  EXPECT_NE(r.printer.find("*** PERSONAL FINANCIAL STATEMENT ***"), std::string::npos);
  // Back in the account: the statement's empty files were made there.
  EXPECT_TRUE(fs::exists(file("ASSETS")));
  EXPECT_FALSE(fs::exists(root() / "ASSETS"));
}

// The printer set-up works in the data root; F1 there must not leave the
// section's files to be made outside the account.
TEST_F(NetWorthMenu, F1AtThePrinterSetUpReturnsIntoTheAccount) {
  const RunResult r = run(
      "1"                  // hard print the financial statement
      "<F1>\n"             // PRESS ENTER WHEN READY: abandoned
      "3"                  // add to the personal asset file
      "BOAT\n5\n5\n\nN" + std::string(kLeave));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.printer, "");
  EXPECT_EQ(hex(bytes("ASSETS")), hex(assetBytes("BOAT", 5, 5)));
  EXPECT_FALSE(fs::exists(root() / "ASSETS"));
}

// The menu forgets its last key each time it is drawn afresh, so a later
// printer set-up from the printing menu gives the paper hint again.
TEST_F(NetWorthMenu, TheLastKeyIsForgottenWhenTheMenuIsDrawnAgain) {
  const RunResult r = run(
      "1\n"                // print the statement
      "P"                  // the master menu
      "52\n"               // printing menu: the portfolio, after the set-up
      "5"                  // the portfolio menu: back
      "0S");
  EXPECT_EQ(r.status, 0);
  int hints = 0;
  for (const auto& d : r.dumps)
    if (d.text.find("PUT THE PRINTER ON LINE") != std::string::npos)
      hints += d.text.find("FOR STOCK OR BOND INVESTMENTS SET PAPER 1/2 INCH TO RIGHT") != std::string::npos ? 1 : 0;
  EXPECT_EQ(hints, 1);
}

// Three digits push the name one column on; the row is cut at the box's
// edge so the box stays whole.
TEST_F(NetWorthMenu, AThreeDigitAccountKeepsTheBoxWhole) {
  std::string store;
  for (int n = 1; n <= 123; ++n) store += storeBytes(n == 123 ? std::string(29, 'N') : "ACCOUNT", n);
  writeBytes(root() / "STORE", store);
  fs::create_directories(root() / "ACNT123");
  const RunResult r = runKavelto(root(), "\n\nW123\n7", kToday);
  const std::string row = RunResult::row(r.lastScreen(), 5);
  EXPECT_EQ(row, std::string(14, ' ') + "│ ACCOUNT NUMBER  123  --  " + std::string(28, 'N') + "│")
      << r.lastScreen();
}

}  // namespace
}  // namespace kav::testing
