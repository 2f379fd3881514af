// Changing and deleting transaction records through their actions: the
// exact bytes a changed and a deleted record leave for a unit and a dollar
// type, the portfolio record each hand-over writes, the record display,
// the refused record numbers and damaged data files, and what an abandon
// leaves behind.
#include "investments/transaction_changes.h"

#include <gtest/gtest.h>

#include "investments/transaction_entry.h"
#include "records/mbf.h"
#include "tests/investments/report_fixture.h"
#include "tests/shell/shell_fixture.h"

namespace kav {
namespace {

using testing::AccountRun;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

std::string pad(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A transaction record as it must lie on disk, built from the widths of
// the format rather than from the program's writer.
std::string txBytes(const char* date, const char* amount, const char* price, const char* commission,
                    const char* earnings) {
  return pad(date, 8) + pad(amount, 11) + pad(price, 9) + pad(commission, 9) + pad(earnings, 9);
}

const std::string kDeletionMark = txBytes("99/99/99", "0", "0", "0", "0");

std::string mbf(double v) {
  const MbfBytes b = encodeMbfSingle(v);
  return std::string(b.begin(), b.end()) + std::string(8, ' ');
}

// A portfolio record as it must lie on disk.
std::string portfolioBytes(const char* issue, double holdings, double netInvested, double marketPrice,
                           double valuationPrice, int letterCode, const char* fileName, const char* risk) {
  return pad(issue, 30) + mbf(holdings) + mbf(netInvested) + mbf(marketPrice) + mbf(valuationPrice) +
         mbf(letterCode) + pad(fileName, 4) + pad(risk, 9);
}

// One investment in ACNT1 of a temporary data root, and runs of the two
// actions (and of the others that read what they leave) on it.
class Corrections : public ::testing::Test {
 protected:
  fs::path root() const { return dir_ / "VORUR"; }
  fs::path account() const { return root() / "ACNT1"; }

  void investment(const std::string& name, const char* reinvest, const std::string& data) {
    fs::create_directories(account());
    writeBytes(account() / name, testing::headerBytes(testing::testHeader(reinvest)));
    writeBytes(account() / ("X" + name), data);
  }
  void portfolio(const std::string& bytes) { writeBytes(account() / "ABC", bytes); }

  // Keys from the file-name question on.
  AccountRun change(std::string_view keys) { return testing::runInAccount(root(), keys, changeTransactionRecords, 4); }
  AccountRun remove(std::string_view keys) { return testing::runInAccount(root(), keys, deleteTransactionRecords, 5); }

  std::string data(const std::string& name) const { return readBytes(account() / ("X" + name)); }
  std::string portfolioFile() const {
    return fs::exists(account() / "ABC") ? readBytes(account() / "ABC") : std::string();
  }

 private:
  TempDir dir_;
};

// A stock bought, partly sold and bought again.
const std::string kStock = txBytes("01/02/83", "100", "10", "5", "") + txBytes("01/03/83", "-50", "12", "1", "") +
                           txBytes("01/04/83", "10", "11", "", "");
// A fixed investment: 1000 in with a fee of 20, then 300 back.
const std::string kFixed = txBytes("01/02/83", "1000", "1", "20", "") + txBytes("01/03/83", "-300", "1", "", "");

TEST_F(Corrections, ChangedStockRecordIsReplacedInPlaceAndTheFoundRecordRewritten) {
  investment("S1", "N ", kStock);
  const std::string other = portfolioBytes("OTHER", 10, 10, 0, 1, 68, "D9", "1");
  portfolio(other + portfolioBytes("ACME TOOL CO.", 50, 400, 8, 8, 83, "S1", "4"));
  const AccountRun run = change(
      "S1\n"        // the investment
      "2\n"         // record 2, the sale
      "1"           // classified as a purchase
      "01/05/84\n"  // date
      "200\n"       // shares bought
      "9\n"         // unit price
      "2\n"         // commission
      "\n"          // no error
      "N"           // no more changes
      "12\n");      // market price at recording
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(run.place, Place::MasterMenu);
  EXPECT_EQ(data("S1"), kStock.substr(0, 46) + txBytes("01/05/84", "200", "9", "2", "") + kStock.substr(92));
  // 310 shares, 1000 + 1800 + 110 invested, priced at 12: the record it
  // was found at, not a new one.
  EXPECT_EQ(testing::hex(portfolioFile()),
            testing::hex(other + portfolioBytes("ACME TOOL CO.", 310, 2910, 12, 12, 83, "S1", "4")));
}

TEST_F(Corrections, ChangedFixedRecordHoldsTheReturnOfCapitalAndIsAppendedWhenNotFound) {
  investment("D1", "N ", kFixed);
  const AccountRun run = change(
      "D1\n"        // the investment
      "2\n"         // record 2, the return
      "3"           // income
      "1"           // containing a return of capital
      "01/09/84\n"  // date
      "100\n"       // earnings
      "30\n"        // the return-of-capital portion
      "\n"          // no error
      "N");         // no more changes; a fixed investment asks no price
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(data("D1"), kFixed.substr(0, 46) + txBytes("01/09/84", "-30", "", "", " 70"));
  // 1000 - 30 invested; the holdings less the fee of 20.
  EXPECT_EQ(testing::hex(portfolioFile()),
            testing::hex(portfolioBytes("ACME TOOL CO.", 950, 970, 0, 1, 68, "D1", "4")));
}

TEST_F(Corrections, DeletedStockRecordCarriesTheMarkAndTheStockIsRecordedAgain) {
  investment("S1", "N ", kStock);
  const AccountRun run = remove(
      "S1\n"   // the investment
      "2\n"    // record 2, the sale
      "1\n"    // delete it
      "N"      // no more deletions
      "12\n"); // market price at recording
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(testing::hex(data("S1")), testing::hex(kStock.substr(0, 46) + kDeletionMark + kStock.substr(92)));
  EXPECT_EQ(testing::hex(portfolioFile()),
            testing::hex(portfolioBytes("ACME TOOL CO.", 110, 1110, 12, 12, 83, "S1", "4")));
}

TEST_F(Corrections, DeletedAppreciableRecordCarriesTheMarkAndTheAppreciationIsAsked) {
  investment("P1", "N ", txBytes("01/02/83", "200", "1", "", "") + txBytes("01/03/83", "100", "1", "", ""));
  const AccountRun run = remove(
      "P1\n"   // the investment
      "2\n"    // record 2
      "1\n"    // delete it
      "N"      // no more deletions
      "10\n"   // appreciation 10 %
      "\n");   // not mortgaged
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(data("P1"), txBytes("01/02/83", "200", "1", "", "") + kDeletionMark);
  EXPECT_EQ(testing::hex(portfolioFile()),
            testing::hex(portfolioBytes("ACME TOOL CO.", 200, 200, 0, 1.1, 80, "P1", "4")));
}

TEST_F(Corrections, DeletingRecordThreeOfFiveKeepsEveryNumber) {
  std::string five;
  for (const char* date : {"01/01/81", "01/01/82", "01/01/83", "01/01/84", "01/01/85"})
    five += txBytes(date, "10", "1", "", "");
  investment("S1", "N ", five);
  const AccountRun run = remove(
      "S1\n"  // the investment
      "3\n"   // record 3
      "1\n"   // delete it
      "N"     // no more deletions
      "2\n"); // market price
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(data("S1").size(), 5u * 46);

  // The report lists 1, 2, 4 and 5.
  const AccountRun report = testing::runReport(root(), "S1\n1\n\n", '4');
  const std::string screen = testing::screenWith(report.result, "FOR HARD COPY PRESS 1");
  ASSERT_FALSE(screen.empty());
  std::string numbers;
  for (const auto& line : testing::splitLines(screen))
    if (line.size() > 12 && line.compare(4, 7, "01/01/8") == 0) numbers += line[2];
  EXPECT_EQ(numbers, "1245");

  // The next record added is number 6.
  const AccountRun added = testing::runInAccount(root(), "S1\n301/01/86\n5\n\nN", addTransactionRecords, 3);
  EXPECT_TRUE(added.result.anyScreenContains("YOU ARE ENTERING RECORD NUMBER  6"));
  EXPECT_EQ(data("S1").size(), 6u * 46);
}

TEST_F(Corrections, ADeletedRecordShowsZeroDateAndMayBeDeletedAgain) {
  investment("S1", "N ", txBytes("01/02/83", "100", "10", "", "") + kDeletionMark);
  const AccountRun run = remove("S1\n2\n\nN10\n");
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(data("S1"), txBytes("01/02/83", "100", "10", "", "") + kDeletionMark);
  const std::string shown = testing::screenWith(run.result, "PRESS 1 TO DELETE THE RECORD");
  EXPECT_EQ(testing::lineStarting(shown, "        2   "),
            "        2   00/00/00        0.00         0.00      0.00        0.00");
  EXPECT_FALSE(portfolioFile().empty());
}

// The delete question: 2 keeps the record and ends without recording;
// every other answer, Enter alone included, deletes.
TEST_F(Corrections, OnlyTwoKeepsTheRecord) {
  const struct {
    const char* answer;
    bool deletes;
  } cases[] = {{"1", true}, {"", true}, {"0", true}, {"3", true}, {"2", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("answer '") + c.answer + "'");
    investment("D1", "N ", kFixed);
    fs::remove(account() / "ABC");
    const AccountRun run = remove(std::string("D1\n1\n") + c.answer + "\n" + (c.deletes ? "N" : ""));
    EXPECT_EQ(run.result.status, 0);
    EXPECT_EQ(run.place, Place::MasterMenu);
    EXPECT_EQ(data("D1"), c.deletes ? kDeletionMark + kFixed.substr(46) : kFixed);
    EXPECT_EQ(portfolioFile().empty(), !c.deletes);
    EXPECT_EQ(run.result.anyScreenContains("THE RECORD WAS NOT DELETED."), !c.deletes);
  }
  // The keeping message stands at column 20 on a cleared screen.
  investment("D1", "N ", kFixed);
  const AccountRun kept = remove("D1\n1\n2\n");
  EXPECT_EQ(testing::RunResult::row(kept.result.lastScreen(), 1), std::string(19, ' ') + "THE RECORD WAS NOT DELETED.");
}

TEST_F(Corrections, ChangingAPurchaseOfOneHundredIntoASaleStoresMinusOneHundred) {
  investment("S1", "N ", txBytes("01/02/83", "100", "10", "", ""));
  // Nothing is held afterwards, so no market price is asked.
  const AccountRun run = change("S1\n1\n2" "01/02/83\n100\n10\n\n\nN");
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(data("S1"), txBytes("01/02/83", "-100", "10", "", ""));
  EXPECT_TRUE(run.result.anyScreenContains("ENTER NUMBER OF SHARES SOLD (ENTER A POSITIVE FIGURE)?"));
}

TEST_F(Corrections, ABondChangeAsksTheBondPrompts) {
  const struct {
    const char* reinvest;
    const char* key;
    const char* prompt;
  } cases[] = {
      {"N ", "1", "ENTER THE NUMBER OF BOND UNITS BOUGHT?"},
      {"N ", "2", "ENTER THE NO. OF BOND UNITS SOLD (ENTER A POSITIVE FIGURE)?"},
      {"Y ", "3", "ENTER THE BOND UNITS ACQUIRED BY REINVESTING EARNINGS?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt);
    investment("B1", c.reinvest, txBytes("01/02/83", "100", "10", "", ""));
    const AccountRun run = change(std::string("B1\n1\n") + c.key + "01/02/83\n");
    EXPECT_TRUE(run.result.anyScreenContains(c.prompt));
    for (const char* share : {"ENTER THE NUMBER OF SHARES BOUGHT", "ENTER NUMBER OF SHARES SOLD", "ENTER SHARES ACQUIRED"})
      EXPECT_FALSE(run.result.anyScreenContains(share)) << share;
  }
}

TEST_F(Corrections, RecordNumbersOutsideTheFileDoNotExist) {
  const struct {
    const char* typed;
    bool exists;
  } cases[] = {{"0", false}, {"-1", false}, {"4", false}, {"1.5", false}, {"2.9999", false},
               {"1e9", false}, {"3", true},  {"3.0", true}, {"2", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    investment("S1", "N ", kStock);
    for (bool deleting : {false, true}) {
      fs::remove(account() / "ABC");
      const std::string keys = std::string("S1\n") + c.typed + "\n" + (deleting ? "1\nN1\n" : "3" "01/01/01\n5\n\nN1\n");
      const AccountRun run = deleting ? remove(keys) : change(keys);
      EXPECT_EQ(run.result.status, 0);
      EXPECT_EQ(run.place, Place::MasterMenu);
      EXPECT_EQ(run.result.anyScreenContains("RECORD DOES NOT EXIST"), !c.exists);
      EXPECT_EQ(data("S1") != kStock, c.exists);
      if (!c.exists) {
        // The message on a cleared screen, after a beep; nothing recorded.
        EXPECT_EQ(testing::RunResult::row(run.result.lastScreen(), 1), "RECORD DOES NOT EXIST");
        EXPECT_EQ(run.result.bells, 1);
        EXPECT_TRUE(portfolioFile().empty());
      }
    }
  }
}

TEST_F(Corrections, TextAsARecordNumberIsAskedAgain) {
  // "1,3" is not record 1: a comma does not end a number.
  for (const char* typed : {"THREE", "1,3"}) {
    SCOPED_TRACE(typed);
    investment("S1", "N ", kStock);
    const AccountRun run = remove(std::string("S1\n") + typed + "\n3\n1\nN1\n");
    EXPECT_EQ(run.result.status, 0);
    EXPECT_TRUE(run.result.anyScreenContains("PLEASE ENTER A NUMBER"));
    EXPECT_EQ(data("S1"), kStock.substr(0, 92) + kDeletionMark);
  }
}

// A change or deletion written in an earlier round stays written when the
// dialogue ends by a number that does not exist or by keeping the record,
// and the investment is still recorded to the portfolio: it used to keep
// the holdings of before.
TEST_F(Corrections, AnEarlierChangeOrDeletionIsRecordedHoweverTheDialogueEnds) {
  const std::string dividend = txBytes("01/05/83", "", "", "", "10");
  const std::string thirdChanged = kStock.substr(0, 92) + txBytes("01/01/01", "7", "8", "", "") + dividend;
  const std::string thirdDeleted = kStock.substr(0, 92) + kDeletionMark + dividend;
  const struct {
    const char* what;
    bool deleting;
    std::string keys;
    std::string left;
    const char* shown;
    std::string recorded;  // the portfolio file afterwards
  } cases[] = {
      {"a change, then a number that does not exist", false,
       "S1\n3\n1" "01/01/01\n7\n8\n\n\n"  // record 3 changed into 7 bought at 8
       "Y"                                   // more changes
       "9\n"                                 // no record 9
       "12\n",                               // market price
       thirdChanged, "RECORD DOES NOT EXIST",
       // 57 shares, 1000 - 600 + 56 invested
       portfolioBytes("ACME TOOL CO.", 57, 456, 12, 12, 83, "S1", "4")},
      {"a deletion, then a number that does not exist", true,
       "S1\n3\n1\n"  // record 3 deleted
       "Y"            // more deletions
       "0\n"          // no record 0
       "12\n",
       thirdDeleted, "RECORD DOES NOT EXIST", portfolioBytes("ACME TOOL CO.", 50, 400, 12, 12, 83, "S1", "4")},
      {"a deletion, then a record kept", true,
       "S1\n3\n1\n"  // record 3 deleted
       "Y"
       "1\n2\n"       // record 1 kept
       "12\n",
       thirdDeleted, "THE RECORD WAS NOT DELETED.", portfolioBytes("ACME TOOL CO.", 50, 400, 12, 12, 83, "S1", "4")},
      // Nothing written moved the value: nothing to record.
      {"cash income rewritten, then a number that does not exist", false,
       "S1\n4\n3" "01/05/83\n20\n\n"  // the dividend of 10 made 20
       "Y"
       "9\n",
       kStock + txBytes("01/05/83", "", "", "", "20"),
       "RECORD DOES NOT EXIST", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    investment("S1", "N ", kStock + dividend);
    fs::remove(account() / "ABC");
    const AccountRun run = c.deleting ? remove(c.keys) : change(c.keys);
    EXPECT_EQ(run.result.status, 0);
    EXPECT_FALSE(run.jumped);
    EXPECT_EQ(run.place, Place::MasterMenu);
    EXPECT_EQ(data("S1"), c.left);
    if (c.recorded.empty()) {
      EXPECT_TRUE(run.result.anyScreenContains(c.shown));
    } else {
      // The ending's message stays on the screen while the recording starts.
      bool both = false;
      for (const auto& p : run.result.pauses)
        both = both || (p.counts == 2500 && p.text.find(c.shown) != std::string::npos &&
                        p.text.find("** RECORDING TO PORTFOLIO FILE **") != std::string::npos);
      EXPECT_TRUE(both);
    }
    EXPECT_EQ(testing::hex(portfolioFile()), testing::hex(c.recorded));
    EXPECT_EQ(run.result.anyScreenContains("INPUT THE CURRENT MARKET PRICE?"), !c.recorded.empty());
  }
}

TEST_F(Corrections, DeletingFromAMissingInvestmentLeavesNoDataFile) {
  fs::create_directories(account());
  const AccountRun run = remove("S7\n1\n");
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(testing::RunResult::row(run.result.lastScreen(), 1), "RECORD DOES NOT EXIST");
  EXPECT_FALSE(fs::exists(account() / "XS7"));
  EXPECT_FALSE(fs::exists(account() / "S7"));
  // Nor when the question is abandoned.
  const AccountRun abandoned = remove("S7\n<F1>\n");
  EXPECT_TRUE(abandoned.jumped);
  EXPECT_FALSE(fs::exists(account() / "XS7"));
}

TEST_F(Corrections, ChangingAMissingInvestmentEndsAtTheHeader) {
  fs::create_directories(account());
  const AccountRun run = change("S7\n\n");
  EXPECT_TRUE(run.jumped);
  EXPECT_EQ(run.place, Place::MasterMenu);
  EXPECT_TRUE(run.result.anyScreenContains("FILE DOES NOT EXIST - PRESS ENTER"));
  EXPECT_FALSE(fs::exists(account() / "XS7"));
  EXPECT_FALSE(fs::exists(account() / "S7"));
}

// A data file the program never wrote: a trailing part record is not a
// record one can name, and arbitrary bytes are shown and replaced without
// harm.
TEST_F(Corrections, DamagedDataFiles) {
  // 100 bytes: 2.17 records, rounded to 2.
  investment("S1", "N ", kStock.substr(0, 100));
  EXPECT_TRUE(remove("S1\n3\n").result.anyScreenContains("RECORD DOES NOT EXIST"));
  // 130 bytes: rounded to 3, but the typed number is compared with 2.83.
  investment("S1", "N ", kStock.substr(0, 130));
  EXPECT_TRUE(remove("S1\n3\n").result.anyScreenContains("RECORD DOES NOT EXIST"));
  const AccountRun second = remove("S1\n2\n1\nN12\n");
  EXPECT_EQ(second.result.status, 0);
  EXPECT_EQ(data("S1"), kStock.substr(0, 46) + kDeletionMark + kStock.substr(92, 38));

  std::string noise;
  for (int i = 0; i < 2 * 46; ++i) noise += static_cast<char>((i * 97 + 13) % 256);
  investment("D1", "N ", noise);
  const AccountRun changed = change("D1\n2\n1" "01/01/01\n5\n\n\nN");
  EXPECT_EQ(changed.result.status, 0);
  EXPECT_EQ(data("D1"), noise.substr(0, 46) + txBytes("01/01/01", "5", "1", "", ""));
  investment("D1", "N ", noise);
  const AccountRun deleted = remove("D1\n1\n\nN");
  EXPECT_EQ(deleted.result.status, 0);
  EXPECT_EQ(data("D1"), kDeletionMark + noise.substr(46));
}

TEST_F(Corrections, RecordDisplayOfAUnitType) {
  investment("S1", "N ", txBytes("01/02/83", "-1234.5", "12.375", "7.25", "88"));
  const AccountRun run = remove("S1\n1\n");
  testing::expectGolden("record_display_unit", testing::screenWith(run.result, "PRESS 1 TO DELETE THE RECORD"));
}

TEST_F(Corrections, RecordDisplayOfADollarType) {
  investment("P1", "N ", txBytes("01/02/83", "25000", "1", "150", "") + txBytes("03/04/85", "-30", "", "", "1234.56"));
  const AccountRun run = remove("P1\n2\n");
  testing::expectGolden("record_display_dollar", testing::screenWith(run.result, "PRESS 1 TO DELETE THE RECORD"));
}

// The change dialogue's own wording: one blank line before the date, the
// other slash message, and the record display again below the menu.
TEST_F(Corrections, ChangeScreenLayout) {
  investment("S1", "N ", kStock);
  const AccountRun run = change("S1\n1\n1" "1/2/84\n01-09-84\n01/09/84\n5\n6\n7\n");
  EXPECT_EQ(run.result.bells, 2);
  EXPECT_TRUE(run.result.anyScreenContains("THIS ENTRY SHOULD BE 8 CHARACTERS - TRY AGAIN."));
  EXPECT_TRUE(run.result.anyScreenContains("FORMAT AS EXAMPLE 01/09/84."));
  EXPECT_FALSE(run.result.anyScreenContains("FORMAT AS EXAMPLE 01/25/83."));

  const std::string heading = testing::screenWith(run.result, "TRANSACTION CLASSIFICATION MENU");
  EXPECT_EQ(testing::RunResult::row(heading, 2), "YOU ARE CHANGING RECORD NO.  1  OF ACME TOOL CO.");
  const std::string record = "        1   01/02/83      100.00        10.00      5.00        0.00";
  EXPECT_EQ(testing::RunResult::row(heading, 8), record);

  // At the confirmation: the display, one blank line, the date, and the
  // fields as transaction entry asks them.
  const std::string& last = run.result.lastScreen();
  const std::string expected = record + "\n\nENTER THE TRANSACTION DATE - MONTH/DAY/YEAR  1/2/84\n"
                               "THIS ENTRY SHOULD BE 8 CHARACTERS - TRY AGAIN.\n\n"
                               "ENTER THE TRANSACTION DATE - MONTH/DAY/YEAR  01-09-84\n"
                               "FORMAT AS EXAMPLE 01/09/84.\n\n"
                               "ENTER THE TRANSACTION DATE - MONTH/DAY/YEAR  01/09/84\n\n"
                               "ENTER THE NUMBER OF SHARES BOUGHT? 5\n\nENTER THE UNIT PRICE? 6\n\n"
                               "ENTER ANY COMMISSION OR OTHER EXPENSE? 7\n\n"
                               "IF YOU MADE AN ERROR PRESS 1: IF NOT PRESS ENTER\n";
  EXPECT_NE(last.find(expected), std::string::npos) << last;
}

TEST_F(Corrections, ABadNumberRejectsTheWholeChangeBackToTheRecordNumber) {
  const struct {
    const char* what;
    std::string keys;
    const char* message;
  } cases[] = {
      {"a plus sign before the shares", "1" "01/01/01\n+5\n", "MUST BE NUMERIC INPUT - YOU MUST RE-ENTER THE ENTIRE RECORD"},
      {"a plus sign before the commission", "2" "01/01/01\n5\n6\n+1\n", "MUST BE NUMERIC INPUT - YOU MUST RE-ENTER THE ENTIRE RECORD"},
      {"a plus sign before the earnings", "3" "01/01/01\n+9\n", "MUST BE NUMERIC INPUT - YOU MUST RE-ENTER THE ENTIRE RECORD"},
      {"price too long", "1" "01/01/01\n5\n1234567.89\n", "NUMBER TOO LONG TO STORE - YOU MUST RE-ENTER THE ENTIRE RECORD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    investment("S1", "N ", kStock);
    fs::remove(account() / "ABC");
    const AccountRun run = change("S1\n2\n" + c.keys +
                                  "\n"                              // PRESS ENTER TO CONTINUE
                                  "3\n1" "02/02/02\n4\n5\n\n\nN6\n");  // record 3 changed instead
    EXPECT_EQ(run.result.status, 0);
    EXPECT_TRUE(run.result.anyScreenContains(c.message));
    EXPECT_EQ(data("S1"), kStock.substr(0, 92) + txBytes("02/02/02", "4", "5", "", ""));
    // After the rejection the screen was cleared for the record number.
    bool asked = false;
    for (const auto& d : run.result.dumps)
      if (d.text.rfind("WHAT RECORD DO YOU WISH TO CHANGE  ?", 0) == 0) asked = true;
    EXPECT_TRUE(asked);
  }
}

TEST_F(Corrections, F5AtTheEarningsGoesBackToTheCommission) {
  investment("S1", "N ", kStock);
  const AccountRun run = change("S1\n1\n3" "01/01/01\n99<F5>\n7\n25\n\nN");
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(data("S1"), txBytes("01/01/01", "", "", "7", "25") + kStock.substr(46));
}

TEST_F(Corrections, ConfirmationKeyOneGoesBackToTheRecordNumber) {
  investment("S1", "N ", kStock);
  const AccountRun run = change("S1\n1\n1" "01/01/01\n5\n6\n\n1" "3\n1" "02/02/02\n4\n5\n\n\nN6\n");
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(data("S1"), kStock.substr(0, 92) + txBytes("02/02/02", "4", "5", "", ""));
  EXPECT_EQ(testing::RunResult::row(testing::screenWith(run.result, "YOU ARE CHANGING RECORD NO.  3"), 1), "");
}

TEST_F(Corrections, MoreChangesAndMoreDeletionsTakeOnlyYOrN) {
  investment("S1", "N ", kStock);
  const AccountRun changed = change("S1\n1\n1" "01/01/01\n5\n6\n\n\nX" "y" "2\n1" "02/02/02\n4\n5\n\n\nn6\n");
  EXPECT_EQ(changed.result.status, 0);
  EXPECT_EQ(data("S1"), txBytes("01/01/01", "5", "6", "", "") + txBytes("02/02/02", "4", "5", "", "") +
                            kStock.substr(92));
  EXPECT_EQ(changed.result.bells, 1);
  const std::string refused = testing::screenWith(changed.result, "ANSWER SHOULD BE Y OR N.");
  EXPECT_EQ(testing::RunResult::row(refused, 1), std::string(18, ' ') + "ANSWER SHOULD BE Y OR N.");
  EXPECT_EQ(testing::RunResult::row(refused, 4), std::string(16, ' ') + "DO YOU HAVE MORE CHANGES (Y OR N)?");

  investment("S1", "N ", kStock);
  const AccountRun deleted = remove("S1\n1\n1\nX" "Y" "3\n1\n" "n" "12\n");
  EXPECT_EQ(deleted.result.status, 0);
  EXPECT_EQ(data("S1"), kDeletionMark + kStock.substr(46, 46) + kDeletionMark);
  EXPECT_EQ(deleted.result.bells, 1);
  const std::string refusedDeletion = testing::screenWith(deleted.result, "INPUT ERROR.");
  EXPECT_EQ(testing::RunResult::row(refusedDeletion, 1), std::string(14, ' ') + "INPUT ERROR.");
  EXPECT_EQ(testing::RunResult::row(refusedDeletion, 4), std::string(18, ' ') + "DO YOU HAVE MORE DELETIONS (Y OR N)?");
}

TEST_F(Corrections, ChangingCashIncomeIntoCashIncomeDoesNotRecord) {
  investment("S1", "N ", kStock.substr(0, 92) + txBytes("01/04/83", "", "", "", "10"));
  const AccountRun run = change("S1\n3\n3" "01/01/01\n25\n\nN");
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(data("S1"), kStock.substr(0, 92) + txBytes("01/01/01", "", "", "", "25"));
  EXPECT_TRUE(portfolioFile().empty());
  EXPECT_TRUE(run.pausedWith(5000, "DOES NOT RECORD TO PORTFOLIO AS INVESTMENT VALUE IS NOT CHANGED"));
  // Two blank lines after the question, then the three of the message.
  bool placed = false;
  for (const auto& p : run.result.pauses)
    if (p.counts == 5000)
      placed = testing::RunResult::row(p.text, 6) ==
               std::string(9, ' ') + "DOES NOT RECORD TO PORTFOLIO AS INVESTMENT VALUE IS NOT CHANGED";
  EXPECT_TRUE(placed);
  // A reinvesting investment's income does change the value.
  investment("S1", "Y ", kStock);
  const AccountRun reinvested = change("S1\n3\n3" "01/01/01\n2\n\n25\n\nN12\n");
  EXPECT_EQ(data("S1"), kStock.substr(0, 92) + txBytes("01/01/01", "2", "", "", "25"));
  EXPECT_FALSE(portfolioFile().empty());
}

// A change records to the portfolio when the old form of the record or its
// new form counts in the valuation. A purchase of 20 shares changed into a
// cash dividend used to leave the 20 shares on the portfolio.
TEST_F(Corrections, AChangeFromOrIntoAValuedFormRecords) {
  const std::string purchases = txBytes("01/02/83", "20", "10", "", "") + txBytes("01/03/83", "100", "10", "", "");
  const std::string dividendFirst = txBytes("01/02/83", "", "", "", "25") + txBytes("01/03/83", "100", "10", "", "");
  const struct {
    const char* what;
    const char* name;
    std::string data;
    std::string keys;  // from the record number on
    std::string recorded;  // the portfolio file afterwards; empty: not recorded
  } cases[] = {
      {"a purchase into a cash dividend", "S1", purchases,
       "1\n3" "01/02/83\n25\n\nN"  // record 1 made a dividend of 25
       "12\n",                        // market price
       portfolioBytes("ACME TOOL CO.", 100, 1000, 12, 12, 83, "S1", "4")},
      {"a cash dividend into a purchase", "S1", dividendFirst,
       "1\n1" "01/02/83\n20\n10\n\n\nN"  // record 1 made a purchase of 20 at 10
       "12\n",
       portfolioBytes("ACME TOOL CO.", 120, 1200, 12, 12, 83, "S1", "4")},
      {"a fixed investment's income without its expense", "D1",
       kFixed + txBytes("01/04/83", "", "", "20", "50"),
       "3\n3\n" "01/04/83\n50\n\nN",  // no return of capital; the fee of 20 gone
       // 700 invested less the one fee of 20 left
       portfolioBytes("ACME TOOL CO.", 680, 700, 0, 1, 68, "D1", "4")},
      {"a deletion mark into a cash dividend", "S1",
       txBytes("01/03/83", "100", "10", "", "") + kDeletionMark,
       "2\n3" "01/02/83\n25\n\nN", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    investment(c.name, "N ", c.data);
    fs::remove(account() / "ABC");
    const AccountRun run = change(std::string(c.name) + "\n" + c.keys);
    EXPECT_EQ(run.result.status, 0);
    EXPECT_EQ(run.place, Place::MasterMenu);
    EXPECT_EQ(testing::hex(portfolioFile()), testing::hex(c.recorded));
    EXPECT_EQ(run.pausedWith(5000, "DOES NOT RECORD TO PORTFOLIO AS INVESTMENT VALUE IS NOT CHANGED"),
              c.recorded.empty());
  }
}

// F1 at any prompt abandons to the master menu: what was confirmed stays
// written, the record being answered is not written at all, and nothing is
// recorded.
TEST_F(Corrections, F1AtEveryPromptLeavesOnlyWhatWasConfirmed) {
  const std::string firstChanged = txBytes("01/01/01", "500", "6", "", "") + kStock.substr(46);
  const std::string secondDeleted = kStock.substr(0, 46) + kDeletionMark + kStock.substr(92);
  const struct {
    const char* where;
    bool deleting;
    std::string keys;
    std::string left;
  } cases[] = {
      {"file name", false, "<F1>\n", kStock},
      {"record number", false, "S1\n<F1>\n", kStock},
      {"classification", false, "S1\n2\n<F1>", kStock},
      {"date", false, "S1\n2\n1<F1>\n", kStock},
      {"amount", false, "S1\n2\n1" "01/01/01\n5<F1>\n", kStock},
      {"price", false, "S1\n2\n1" "01/01/01\n5\n6<F1>\n", kStock},
      {"commission", false, "S1\n2\n2" "01/01/01\n5\n6\n7<F1>\n", kStock},
      {"earnings", false, "S1\n2\n3" "01/01/01\n5<F1>\n", kStock},
      {"confirmation", false, "S1\n2\n1" "01/01/01\n5\n6\n\n<F1>", kStock},
      {"second record number", false, "S1\n1\n1" "01/01/01\n500\n6\n\n\nY<F1>\n", firstChanged},
      {"more changes", false, "S1\n1\n1" "01/01/01\n500\n6\n\n\n<F1>", firstChanged},
      {"market price", false, "S1\n1\n1" "01/01/01\n500\n6\n\n\nN<F1>\n", firstChanged},
      {"file name", true, "<F1>\n", kStock},
      {"record number", true, "S1\n<F1>\n", kStock},
      {"delete question", true, "S1\n1\n<F1>\n", kStock},
      {"more deletions", true, "S1\n2\n1\n<F1>", secondDeleted},
      {"second record number", true, "S1\n2\n1\nY<F1>\n", secondDeleted},
      {"second delete question", true, "S1\n2\n1\nY1\n<F1>\n", secondDeleted},
      {"market price", true, "S1\n2\n1\nN<F1>\n", secondDeleted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.deleting ? "delete" : "change") + ", F1 at " + c.where);
    investment("S1", "N ", kStock);
    fs::remove(account() / "ABC");
    const AccountRun run = c.deleting ? remove(c.keys) : change(c.keys);
    EXPECT_TRUE(run.jumped);
    EXPECT_EQ(run.place, Place::MasterMenu);
    EXPECT_EQ(data("S1"), c.left);
    EXPECT_TRUE(portfolioFile().empty());
  }
}

TEST(IsRecordNumber, WholeNumbersWithinTheUnroundedCount) {
  const struct {
    double typed, count;
    bool exists;
  } cases[] = {{1, 1, true},      {0, 1, false},     {-1, 5, false},  {2, 1, false},    {2.5, 5, false},
               {3, 2.83, false},  {2, 2.83, true},   {1, 0, false},   {1e30, 5, false}, {5, 5, true}};
  for (const auto& c : cases) EXPECT_EQ(isRecordNumber(c.typed, c.count), c.exists) << c.typed << " of " << c.count;
}

// Through the menus: editing-menu keys 2 and 4 reach the two actions, and
// a refused record number leaves its message above the master menu.
TEST(CorrectionsFromTheMenus, EditingKeysTwoAndFourDispatch) {
  TempDir dir;
  const auto root = dir / "VORUR";
  testing::writeInvestment(root, "S1", testing::testHeader(), {{"01/02/83", "100", "10", "5", ""}});
  writeBytes(root / "STORE", testing::storeBytes("MY ACCOUNT", 1));
  const testing::RunResult r = testing::runKavelto(root,
                                                   "\n\n"             // title, statement
                                                   "W1\n"             // open account 1
                                                   "32S1\n1\n"        // change record 1
                                                   "1" "01/03/83\n40\n11\n\n\nN12\n"  // into another purchase
                                                   "34S1\n2\n"        // delete record 2: none
                                                   "0S");             // leave
  EXPECT_EQ(r.status, 0) << r.lastScreen();
  EXPECT_EQ(readBytes(root / "ACNT1" / "XS1"), txBytes("01/03/83", "40", "11", "", ""));
  const std::string abc = readBytes(root / "ACNT1" / "ABC");
  EXPECT_EQ(testing::hex(abc), testing::hex(portfolioBytes("ACME TOOL CO.", 40, 440, 12, 12, 83, "S1", "4")));
  bool above = false;
  for (const auto& d : r.dumps)
    if (d.text.rfind("RECORD DOES NOT EXIST\n", 0) == 0 && d.text.find("ACCOUNT MASTER MENU") != std::string::npos)
      above = true;
  EXPECT_TRUE(above);
}

}  // namespace
}  // namespace kav
