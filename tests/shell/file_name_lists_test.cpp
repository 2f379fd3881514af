// F4 inside an account: the file-names menu, the list built from the
// portfolio with its filters and pages, and the return to where the user
// was.
#include "shell/file_name_lists.h"

#include <gtest/gtest.h>

#include "core/investment_file_question.h"
#include "shell/function_keys.h"
#include "tests/support/account_fixture.h"
#include "tests/support/record_bytes.h"

namespace kav {
namespace {

using testing::portfolioRecord;
using testing::recordBytes;
using testing::TempDir;
using testing::writeBytes;

// An account "MY ACCOUNT" (number 1) with the portfolio `records`.
class FileNameLists : public ::testing::Test {
 protected:
  void givenPortfolio(const std::vector<PortfolioRecord>& records) {
    fs::create_directories(root() / "ACNT1");
    writeBytes(root() / "STORE", "MY ACCOUNT" + std::string(19, ' ') + std::string("\x01\x00 ", 3));
    writeBytes(root() / "ACNT1" / "ABC", recordBytes(records));
  }
  fs::path root() const { return dir_ / "VORUR"; }

  // Runs `handler` inside the account with the master menu's arming.
  testing::AccountRun run(std::string_view keys, const std::function<Place(Context&)>& handler) {
    return testing::runInAccount(root(), keys, handler, 0, [](Context& ctx) {
      ctx.session.accountDirectory = "ACNT1";
      armAccountLevel(ctx);
    });
  }

  // The screen that offers to resume: the whole list.
  static std::string listScreen(const testing::RunResult& r) {
    for (const auto& d : r.dumps)
      if (d.text.find("TO RESUME OPERATION, PRESS ENTER?") != std::string::npos) return d.text;
    return {};
  }

 private:
  TempDir dir_;
};

Place waitForAMenuKey(Context& ctx) {
  ctx.console.readMenuKey();
  return Place::Exit;
}

TEST_F(FileNameLists, MenuAndListGolden) {
  givenPortfolio({portfolioRecord("S1", "ACME TOOL CO."), portfolioRecord("P12", "THE HOUSE")});
  const auto r = run(
      "<F4>"  // at a menu key
      "0"     // all file names
      "\n",   // resume
      waitForAMenuKey);
  EXPECT_TRUE(r.jumped);
  EXPECT_EQ(r.place, Place::MasterMenu);
  std::string menu;
  for (const auto& d : r.result.dumps)
    if (menu.empty() && d.text.find("MENU FOR VIEWING INVESTMENT FILE NAMES") != std::string::npos) menu = d.text;
  testing::expectGolden("file_names_menu", menu);
  testing::expectGolden("file_names_list", listScreen(r.result));
}

TEST_F(FileNameLists, WhatIsListedAndEachFilter) {
  PortfolioRecord unpricedStock = portfolioRecord("S1", "UNPRICED STOCK", 10, 0);
  PortfolioRecord tinyHolding = portfolioRecord("S2", "TINY HOLDING", 0.0005);
  PortfolioRecord smallHolding = portfolioRecord("S3", "SMALL HOLDING", 0.002);
  PortfolioRecord nineName = portfolioRecord("S4", "9 NINE NAME");
  PortfolioRecord negative = portfolioRecord("S5", "NEGATIVE HOLDING", -5);
  PortfolioRecord bond = portfolioRecord("B1", "A BOND");
  PortfolioRecord fixed = portfolioRecord("D1", "A DEPOSIT");
  PortfolioRecord house = portfolioRecord("P1", "A HOUSE", 1000, 1.2);
  PortfolioRecord noValueHouse = portfolioRecord("P2", "NO VALUE HOUSE", 1000, 0);
  givenPortfolio({unpricedStock, tinyHolding, smallHolding, nineName, negative, bond, fixed, house, noValueHouse});
  const struct {
    char key;
    std::vector<std::string> listed;
  } cases[] = {
      {'0', {"SMALL HOLDING", "A BOND", "A DEPOSIT", "A HOUSE"}},
      {'1', {"SMALL HOLDING"}},
      {'2', {"A BOND"}},
      {'3', {"A DEPOSIT"}},
      {'4', {"A HOUSE"}},
  };
  const std::vector<std::string> all = {"UNPRICED STOCK", "TINY HOLDING", "SMALL HOLDING", "9 NINE NAME",
                                        "NEGATIVE HOLDING", "A BOND",       "A DEPOSIT",     "A HOUSE",
                                        "NO VALUE HOUSE"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const auto r = run(std::string("<F4>") + c.key + "\n", waitForAMenuKey);
    const std::string list = listScreen(r.result);
    ASSERT_FALSE(list.empty());
    for (const auto& name : all) {
      const bool expected = std::find(c.listed.begin(), c.listed.end(), name) != c.listed.end();
      EXPECT_EQ(list.find(name) != std::string::npos, expected) << name;
    }
  }
}

// A type code that is none of 83, 66, 68 and 80 (a fraction, or a number
// no conversion to a whole code survives) names no type: such a record is
// in the list of all file names and in no list of one type, as the
// portfolio reports take it.
TEST_F(FileNameLists, ATypeCodeOfNoTypeIsListedAmongAllOnly) {
  const struct {
    const char* issue;
    double code;
  } damaged[] = {{"HALF PAST STOCK", 83.5}, {"HUGE CODE", 1e30}, {"BOND AND A QUARTER", 66.25}};
  std::string bytes;
  for (const auto& d : damaged) {
    RecordBuffer b(portfolio_layout::kLength);
    portfolioRecord("S1", d.issue).toBuffer(b);
    b.setMbf(portfolio_layout::fileLetterCode, d.code);
    bytes.append(b.bytes().begin(), b.bytes().end());
  }
  givenPortfolio({});
  writeBytes(root() / "ACNT1" / "ABC", bytes);
  for (const char key : {'0', '1', '2', '3', '4'}) {
    SCOPED_TRACE(key);
    const auto r = run(std::string("<F4>") + key + "\n", waitForAMenuKey);
    const std::string list = listScreen(r.result);
    ASSERT_FALSE(list.empty());
    for (const auto& d : damaged) EXPECT_EQ(list.find(d.issue) != std::string::npos, key == '0') << d.issue;
  }
}

TEST_F(FileNameLists, SixteenRowsAPage) {
  for (const int rows : {16, 17}) {
    SCOPED_TRACE(rows);
    std::vector<PortfolioRecord> records;
    for (int i = 1; i <= rows; ++i) records.push_back(portfolioRecord("S" + std::to_string(i), "ROW " + std::to_string(i)));
    givenPortfolio(records);
    const auto r = run(rows == 17 ? "<F4>0\n\n" : "<F4>0\n", waitForAMenuKey);
    EXPECT_EQ(r.result.anyScreenContains("                  FOR MORE PRESS ENTER?"), rows == 17);
    EXPECT_TRUE(listScreen(r.result).find("ROW " + std::to_string(rows)) != std::string::npos);
    EXPECT_EQ(r.place, Place::MasterMenu);
  }
}

TEST_F(FileNameLists, AWrongKeyShowsTheChoicesAgainAndFiveLeavesTheAccount) {
  givenPortfolio({});
  const auto r = run(
      "<F4>"
      "9"   // wrong: INPUT ERROR-TRY AGAIN
      "5",  // to the introductory menu
      waitForAMenuKey);
  EXPECT_EQ(r.result.bells, 1);
  EXPECT_TRUE(r.result.anyScreenContains("INPUT ERROR-TRY AGAIN\n"
                                         "         │ FOR ALL FILE NAMES --------------------- PRESS 0 │"));
  EXPECT_TRUE(r.jumped);
  EXPECT_EQ(r.place, Place::IntroductoryMenu);
}

// At a file-name question the list leads back to that question, asked
// again from its start; F1 is armed for the master menu again.
TEST_F(FileNameLists, AtTheFileNameQuestionTheQuestionIsAskedAgain) {
  givenPortfolio({portfolioRecord("S1", "ACME TOOL CO.")});
  bool f1ToMasterMenu = false;
  const auto r = run(
      "<F4>\n"  // F4 and Enter at the question
      "1"       // stock file names
      "\n"      // resume
      "S1\n",   // the question again
      [&](Context& ctx) {
        const SelectedFile file = selectInvestmentFile(ctx);
        EXPECT_EQ(file.name, "S1");
        try {
          ctx.console.traps().handler(1)();
        } catch (const JumpTo& jump) {
          f1ToMasterMenu = jump.place == Place::MasterMenu;
        }
        return Place::Exit;
      });
  EXPECT_FALSE(r.jumped);
  EXPECT_TRUE(f1ToMasterMenu);
  int questions = 0;
  for (const auto& d : r.result.dumps)
    if (d.text.find("WHAT INVESTMENT FILE DO YOU WANT?") != std::string::npos) ++questions;
  EXPECT_EQ(questions, 2);
}

// In the rate-of-return section the session was emptied; the heading still
// names the account the section works in.
TEST_F(FileNameLists, InTheRateOfReturnSectionTheHeadingNamesTheAccount) {
  givenPortfolio({portfolioRecord("S1", "ACME TOOL CO.")});
  bool returned = false;
  const auto r = run("<F4>0\n", [&](Context& ctx) {
    resetSession(ctx);
    ctx.session.actionCode = 11;
    const ReturnPoint fileQuestion(ctx.console.returnPoints(), {4});
    try {
      ctx.console.readMenuKey();
    } catch (const ReturnTo& to) {
      returned = fileQuestion.owns(to);
    }
    EXPECT_EQ(ctx.session.accountNumber, 0);
    return Place::Exit;
  });
  EXPECT_TRUE(returned);
  EXPECT_NE(listScreen(r.result).find("│ ACCOUNT  1  MY ACCOUNT"), std::string::npos);
}

// The whole program: F4 at the master menu, during a creation and at the
// guidance chart of a creation all end at the master menu; a creation
// leaves no files and its number free.
TEST(FileNameListsInTheProgram, FromTheMasterMenuAndFromACreation) {
  TempDir dir;
  const auto r = testing::runKavelto(dir / "VORUR",
                                     "\n\n"            // title, statement
                                     "CMY ACCOUNT\n"    // new account 1
                                     "W1\n"             // open it
                                     "<F4>0\n"          // F4 at the master menu: all names, resume
                                     "11"               // create a stock: S1 is claimed
                                     "A NAME\n<F4>\n"   // F4 at the owner question
                                     "0\n"              // all names, resume
                                     "11"               // create a stock again: S1
                                     "A NAME\nOWNER\n"   // name and owner
                                     "<F2>\n"           // the guidance chart
                                     "<F4>\n"           // F4 at the chart's wait
                                     "0\n"              // all names, resume
                                     "0S");             // leave the account and the program
  EXPECT_EQ(r.status, 0);
  int masterMenus = 0;
  for (const auto& d : r.dumps)
    if (d.text.find("ACCOUNT MASTER MENU") != std::string::npos) ++masterMenus;
  EXPECT_EQ(masterMenus, 4);
  EXPECT_TRUE(r.anyScreenContains("NOTE YOUR RISK NUMBER & PRESS ENTER"));
  const auto acct = dir / "VORUR" / "ACNT1";
  EXPECT_FALSE(fs::exists(acct / "S1"));
  EXPECT_FALSE(fs::exists(acct / "XS1"));
  EXPECT_EQ(testing::readBytes(acct / "SNM"), "  ");
}

// While the list is shown F2 and F5 mean nothing, also when the list was
// called up at the prompt they serve: the list still returns to the master
// menu. F2 used to leave the list for the guidance chart.
TEST(FileNameListsInTheProgram, F2AndF5MeanNothingWhileTheListIsShown) {
  TempDir dir;
  const auto r = testing::runKavelto(dir / "VORUR",
                                     "\n\n"              // title, statement
                                     "CMY ACCOUNT\n"      // new account 1
                                     "W1\n"               // open it
                                     "11"                 // create a stock: S1
                                     "A NAME\nOWNER\n"    // name and owner
                                     "<F4>\n"             // F4 at the risk-factor prompt
                                     "<F2><F5>0"          // F2 and F5 at the list's menu, then all names
                                     "\n"                 // resume: the master menu
                                     "0S");               // leave the account and the program
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.anyScreenContains("NOTE YOUR RISK NUMBER & PRESS ENTER"));
  EXPECT_EQ(r.bells, 0);
  int masterMenus = 0;
  for (const auto& d : r.dumps)
    if (d.text.find("ACCOUNT MASTER MENU") != std::string::npos) ++masterMenus;
  EXPECT_EQ(masterMenus, 2);
  EXPECT_FALSE(fs::exists(dir / "VORUR" / "ACNT1" / "S1"));
}

// Once the header is written and a purchase confirmed, F4 at a later
// question leaves the creation for the master menu but keeps what was
// written: the header, the record and the number. A creation used to be
// deleted with every confirmed record and its number released.
TEST(FileNameListsInTheProgram, AfterTheHeaderACreationKeepsWhatWasWritten) {
  const struct {
    const char* where;
    const char* keys;  // after the purchase is confirmed
  } cases[] = {
      {"at the more-entries question", "<F4>"},
      {"at the market price", "N<F4>\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    TempDir dir;
    const auto r = testing::runKavelto(dir / "VORUR",
                                       std::string("\n\n"              // title, statement
                                                   "CMY ACCOUNT\n"      // new account 1
                                                   "W1\n"               // open it
                                                   "11"                 // create a stock: S1
                                                   "ABC CO.\nME\n3\nFIRST\n\nN\n"  // the header questions
                                                   "\n"                 // no error: the header is written
                                                   "1"                  // a purchase
                                                   "01/25/83\n100\n10\n5\n"
                                                   "\n") +              // confirmed
                                           c.keys +                     // F4
                                           "0\n"                        // all names, resume
                                           "11"                         // create a stock again: S2
                                           "DEF CO.\nME\n3\n\n\nN\n\n"
                                           "301/01/01\n5\n\nN"        // a cash dividend only
                                           "0S");                       // leave the account and the program
    EXPECT_EQ(r.status, 0);
    const auto acct = dir / "VORUR" / "ACNT1";
    std::string header = "ABC CO.";
    header.resize(30, ' ');
    EXPECT_EQ(testing::readBytes(acct / "S1").substr(0, 30), header);
    EXPECT_EQ(testing::readBytes(acct / "XS1"),
              "01/25/83" "100" + std::string(8, ' ') + "10" + std::string(7, ' ') + "5" + std::string(8, ' ') +
                  std::string(9, ' '));
    EXPECT_EQ(testing::readBytes(acct / "SNM"), "1 2 ");
    EXPECT_TRUE(fs::exists(acct / "S2"));
    EXPECT_TRUE(r.anyScreenContains("** THE ASSIGNED FILE NAME IS ------------- S2 **"));
    EXPECT_FALSE(r.anyScreenContains("ERASED"));
  }
}

}  // namespace
}  // namespace kav
