// Keeping the portfolio by hand: deleting a record by number, re-recording
// at the same or another number, and the portfolio check of a header
// change. Every case checks the portfolio bytes it leaves.
#include "portfolio/portfolio_maintenance.h"

#include <gtest/gtest.h>

#include "investments/change_header.h"
#include "tests/support/account_fixture.h"
#include "tests/support/record_bytes.h"

namespace kav {
namespace {

using testing::portfolioRecord;
using testing::readBytes;
using testing::recordBytes;
using testing::TempDir;
using testing::writeBytes;

// An account whose portfolio holds B1, S4, B2 and B3 at records 1 to 4,
// with the investments S4 and S9 (not on the portfolio), each a purchase
// of 10 shares at 1.
class Maintenance : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(acct());
    for (const char* name : {"S4", "S9"}) {
      writeBytes(acct() / name, recordBytes(InvestmentHeader{std::string("ISSUE ") + name, "", "5", "", "", "N "}));
      writeBytes(acct() / (std::string("X") + name), recordBytes(TransactionRecord{"01/01/90", "10", "1", "", ""}));
    }
    writeBytes(acct() / "ABC", recordBytes(std::vector<PortfolioRecord>{
                                   portfolioRecord("B1", "BOND ONE"), portfolioRecord("S4", "ISSUE S4"),
                                   portfolioRecord("B2", "BOND TWO"), portfolioRecord("B3", "BOND THREE")}));
  }

  fs::path root() const { return dir_ / "VORUR"; }
  fs::path acct() const { return root() / "ACNT1"; }

  testing::AccountRun run(std::string_view keys, Place (*handler)(Context&), int actionCode) {
    return testing::runInAccount(root(), keys, handler, actionCode);
  }

  std::vector<PortfolioRecord> portfolio() const {
    const std::string bytes = readBytes(acct() / "ABC");
    std::vector<PortfolioRecord> out;
    for (std::size_t at = 0; at + portfolio_layout::kLength <= bytes.size(); at += portfolio_layout::kLength) {
      RecordBuffer b(portfolio_layout::kLength);
      std::copy(bytes.begin() + at, bytes.begin() + at + portfolio_layout::kLength, b.bytes().begin());
      out.push_back(PortfolioRecord::fromBuffer(b));
    }
    return out;
  }

  // Blanked by clearPortfolioRecord: no name, no value, the file name kept.
  static bool cleared(const PortfolioRecord& r) { return r.issueName == std::string(30, ' ') && r.holdings == 0; }

 private:
  TempDir dir_;
};

TEST_F(Maintenance, DeleteByNumber) {
  const std::string before = readBytes(acct() / "ABC");
  struct Case {
    const char* what;
    std::string keys;
    bool deleted;
    const char* message;
  };
  const Case cases[] = {
      {"record 0", "0\n", false, "RECORD DOES NOT EXIST"},
      {"record 5 of four", "5\n", false, "RECORD DOES NOT EXIST"},
      {"a fraction", "2.5\n", false, "RECORD DOES NOT EXIST"},
      {"answer 2 keeps it",
       "3\n"   // record 3
       "2\n",  // not deleted
       false, "THE RECORD WAS NOT DELETED."},
      {"answer 1", "3\n1\n", true, "THE RECORD HAS BEEN DELETED FROM THE PORTFOLIO."},
      {"Enter alone", "3\n\n", true, "THE RECORD HAS BEEN DELETED FROM THE PORTFOLIO."},
      {"answer 0", "3\n0\n", true, "THE RECORD HAS BEEN DELETED FROM THE PORTFOLIO."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(acct() / "ABC", before);
    const auto r = run(c.keys, deleteFromPortfolio, 10);
    EXPECT_EQ(r.place, Place::MasterMenu);
    EXPECT_TRUE(r.result.anyScreenContains(c.message));
    ASSERT_EQ(readBytes(acct() / "ABC").size(), before.size());
    const auto p = portfolio();
    if (c.deleted) {
      EXPECT_TRUE(cleared(p[2]));
      EXPECT_EQ(p[2].fileName, "B2  ");
      EXPECT_EQ(p[2].riskFactor, "4        ");
      EXPECT_TRUE(r.pausedWith(3000, "THE RECORD HAS BEEN DELETED FROM THE PORTFOLIO."));
      EXPECT_TRUE(r.result.anyScreenContains("YOU ARE DELETING FROM THE PORTFOLIO -- BOND TWO"));
    } else {
      EXPECT_EQ(readBytes(acct() / "ABC"), before);
    }
  }
}

TEST_F(Maintenance, ReRecordToAnotherNumberMovesTheInvestment) {
  const auto r = run(
      "S4\n"  // the file question
      "2"     // to a different record number
      "5\n"   // record 5, one past the end
      "7\n",  // the market price
      reRecordInvestment, 9);
  EXPECT_EQ(r.place, Place::MasterMenu);
  EXPECT_TRUE(r.result.anyScreenContains("WHAT FILE DO YOU WANT TO RE-RECORD TO THE PORTFOLIO FILE?"));
  EXPECT_TRUE(r.result.anyScreenContains("YOU ARE RE-RECORDING TO THE PORTFOLIO -- ISSUE S4"));
  EXPECT_TRUE(r.result.anyScreenContains("** To abort Press F1 & ENTER, otherwise proceed. **"));
  const auto p = portfolio();
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[4].fileName, "S4  ");
  EXPECT_NEAR(p[4].marketValue(), 70, 1e-6);
  EXPECT_TRUE(cleared(p[1]));
  EXPECT_EQ(p[1].fileName, "S4  ");
  EXPECT_TRUE(r.pausedWith(4000, "THE INVESTMENT IS RECORDED TO THE NEW NUMBER & DELETED FROM THE OLD NUMBER."));
}

TEST_F(Maintenance, ReRecordToItsOwnNumberAsksTheChoiceAgain) {
  const auto r = run(
      "S4\n"
      "2"     // a different number ...
      "2\n"   // ... but its own: USE '1'
      "1"     // the choice again: the same record
      "7\n",  // the market price
      reRecordInvestment, 9);
  EXPECT_TRUE(r.result.anyScreenContains("USE '1' IF RECORDING TO SAME NUMBER"));
  EXPECT_EQ(r.result.bells, 1);
  const auto p = portfolio();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[1].fileName, "S4  ");
  EXPECT_NEAR(p[1].marketValue(), 70, 1e-6);
  EXPECT_FALSE(r.result.anyScreenContains("DELETED FROM THE OLD NUMBER"));
}

TEST_F(Maintenance, ReRecordNumbersBelowOneOrFractionsAreAskedAgain) {
  const auto r = run(
      "S9\n"   // not on the portfolio
      "2"      // a different number
      "0\n"    // below 1: asked again
      "-3\n"   // below 1: asked again
      "1.5\n"  // a fraction: asked again
      "1\n"    // record 1, B1's
      "7\n",   // the market price
      reRecordInvestment, 9);
  int asked = 0;
  for (const auto& d : r.result.dumps)
    if (d.text.rfind("RECORD TO WHAT ** PORTFOLIO ** RECORD NUMBER?") != std::string::npos) ++asked;
  EXPECT_EQ(asked, 4);
  const auto p = portfolio();
  ASSERT_EQ(p.size(), 4u);
  // B1 is overwritten; nothing is cleared, as S9 was not found.
  EXPECT_EQ(p[0].fileName, "S9  ");
  EXPECT_EQ(p[1].fileName, "S4  ");
  EXPECT_NEAR(p[1].marketValue(), 10, 1e-6);
  EXPECT_FALSE(r.result.anyScreenContains("DELETED FROM THE OLD NUMBER"));
}

TEST_F(Maintenance, ReRecordBeyondTheEndStartsTheActionAgain) {
  const std::string before = readBytes(acct() / "ABC");
  const auto r = run(
      "S4\n"
      "2"
      "7\n"   // record 7: more than one past the end
      "7\n"   // the market price, asked before the refusal
      "S4\n"  // the action again from the file question
      "1"     // the same record
      "8\n",  // the market price
      reRecordInvestment, 9);
  EXPECT_TRUE(r.result.anyScreenContains("THE RECORD NUMBER CAN NOT BE GREATER THAN  5  TRY AGAIN"));
  const auto p = portfolio();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_NEAR(p[1].marketValue(), 80, 1e-6);
  EXPECT_EQ(readBytes(acct() / "ABC").substr(0, 103), before.substr(0, 103));
}

// The same record is searched for in the open that writes it: S4 is
// written over its own record 2, at the new price, and nothing else moves.
TEST_F(Maintenance, ReRecordToTheSameNumberWritesOverItsOwnRecord) {
  const std::string before = readBytes(acct() / "ABC");
  run(
      "S4\n"
      "1"     // the same record
      "7\n",  // the market price
      reRecordInvestment, 9);
  const std::string after = readBytes(acct() / "ABC");
  ASSERT_EQ(after.size(), before.size());
  const auto p = portfolio();
  EXPECT_EQ(p[1].fileName, "S4  ");
  EXPECT_EQ(p[1].issueName, "ISSUE S4" + std::string(22, ' '));
  EXPECT_NEAR(p[1].marketValue(), 70, 1e-6);
  constexpr auto kLength = static_cast<std::size_t>(portfolio_layout::kLength);
  EXPECT_EQ(after.substr(0, kLength), before.substr(0, kLength));
  EXPECT_EQ(after.substr(2 * kLength), before.substr(2 * kLength));
}

TEST_F(Maintenance, AfterADeleteReRecordingAppends) {
  run("2\n1\n", deleteFromPortfolio, 10);  // record 2, S4, deleted
  run(
      "S4\n"
      "1"     // the same record: not found any more
      "7\n",  // the market price
      reRecordInvestment, 9);
  const auto p = portfolio();
  ASSERT_EQ(p.size(), 5u);
  EXPECT_TRUE(cleared(p[1]));
  EXPECT_EQ(p[4].fileName, "S4  ");
}

// A header change saves the new header either way; only an investment on
// the portfolio is recorded again, at its own record, with the new name
// and risk factor.
TEST_F(Maintenance, HeaderChangeRecordsAgainOnlyWhenOnThePortfolio) {
  const std::string header =
      "NEW NAME\n"  // issue name
      "OWNER\n"
      "7\n"  // risk factor
      "\n\n"  // comments
      "N\n"   // reinvestment as stored
      "\n";   // no error: written
  const std::string before = readBytes(acct() / "ABC");
  const auto absent = run("S9\n" + header + "\n", changeInvestmentHeader, 6);
  EXPECT_TRUE(absent.result.anyScreenContains("CAN'T EDIT HEADER IF NOT IN PORTFOLIO"));
  EXPECT_EQ(readBytes(acct() / "ABC"), before);
  EXPECT_EQ(readBytes(acct() / "S9").substr(0, 8), "NEW NAME");

  const auto present = run("S4\n" + header + "7\n", changeInvestmentHeader, 6);
  EXPECT_EQ(present.place, Place::MasterMenu);
  const auto p = portfolio();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[1].issueName, "NEW NAME" + std::string(22, ' '));
  EXPECT_EQ(p[1].riskFactor, "7        ");
  EXPECT_NEAR(p[1].marketValue(), 70, 1e-6);
}

// A different reinvestment answer is refused and nothing is written.
TEST_F(Maintenance, HeaderChangeCannotChangeTheReinvestmentStatus) {
  const std::string header = readBytes(acct() / "S4");
  const auto r = run(
      "S4\n"
      "NEW NAME\nOWNER\n7\n\n\n"
      "Y\n"   // differs from the stored N
      "\n",   // PRESS ENTER
      changeInvestmentHeader, 6);
  EXPECT_TRUE(r.result.anyScreenContains("CAN NOT CHANGE STATUS OF REINVESTMENT - ERASE FILE & START OVER."));
  EXPECT_EQ(readBytes(acct() / "S4"), header);
}

}  // namespace
}  // namespace kav
