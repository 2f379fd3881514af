// The transaction dialogue through the add-records action: what each kind
// of entry stores, the date and numeric checks with their restarts, F5,
// the confirmation and the hand-over to portfolio recording.
#include "investments/transaction_entry.h"

#include <gtest/gtest.h>

#include "core/investment_files.h"
#include "tests/support/account_fixture.h"

namespace kav {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// A header record with the given reinvestment flag.
std::string headerBytes(const std::string& name, char reinvest) {
  RecordBuffer b(header_layout::kLength);
  InvestmentHeader{name, "OWNER", "3", "", "", std::string(1, reinvest)}.toBuffer(b);
  return std::string(b.bytes().begin(), b.bytes().end());
}

std::string record(const char* date, const char* amount, const char* price, const char* commission,
                   const char* earnings) {
  RecordBuffer b(transaction_layout::kLength);
  TransactionRecord{date, amount, price, commission, earnings}.toBuffer(b);
  return std::string(b.bytes().begin(), b.bytes().end());
}

struct Added {
  testing::AccountRun run;
  std::string data;  // the data file after the run
  bool portfolioWritten = false;
};

// Adds records to investment `name` (header written with `reinvest`),
// answering with `keys` after the file name.
Added addRecords(const std::string& name, char reinvest, const std::string& keys,
                 const std::string& existingData = "") {
  TempDir dir;
  const auto root = dir / "VORUR";
  const auto acct = root / "ACNT1";
  fs::create_directories(acct);
  writeBytes(acct / name, headerBytes("ISSUE " + name, reinvest));
  if (!existingData.empty()) writeBytes(acct / ("X" + name), existingData);
  Added a;
  a.run = testing::runInAccount(root, name + "\n" + keys, addTransactionRecords, 3);
  a.data = readBytes(acct / ("X" + name));
  a.portfolioWritten = fs::exists(acct / "ABC") && fs::file_size(acct / "ABC") > 0;
  return a;
}

// One run of a table: records added to a new investment and the data file
// they must leave.
struct AddRow {
  const char* what;
  const char* name;
  char reinvest;
  std::string keys;  // from the classification menu to the end
  std::string stored;
};

TEST(TransactionEntry, StorageTableRowByRow) {
  const struct {
    const char* what;
    const char* name;
    char reinvest;
    const char* keys;  // from the classification menu to the end
    std::string stored;
    bool records;
  } rows[] = {
      {"unit buy", "S1", 'N', "101/25/83\n100\n10\n5\n\nN20\n", record("01/25/83", "100", "10", "5", ""), true},
      {"unit sell", "S1", 'N', "201/25/83\n100\n30\n1\n\nN20\n", record("01/25/83", "-100", "30", "1", ""), true},
      {"unit sell typed negative", "B2", 'N', "201/25/83\n-100\n30\n\n\nN20\n",
       record("01/25/83", " 100", "30", "", ""), true},
      {"unit income cash", "S1", 'N', "301/25/83\n25\n\nN", record("01/25/83", "", "", "", "25"), false},
      {"unit income reinvested", "S1", 'Y', "301/25/83\n2\n1\n25\n\nN20\n", record("01/25/83", "2", "", "1", "25"),
       true},
      {"dollar invest", "D1", 'N', "101/25/83\n1000\n20\n\nN", record("01/25/83", "1000", "1", "20", ""), true},
      {"dollar return", "P1", 'N', "201/25/83\n300\n\n\nN10\n\n", record("01/25/83", "-300", "1", "", ""), true},
      {"dollar income", "D1", 'N', "3\n01/25/83\n100\n\nN", record("01/25/83", "", "", "", "100"), false},
      {"dollar income with return of capital", "D1", 'N', "3101/25/83\n100\n30\n\nN",
       record("01/25/83", "-30", "", "", " 70"), true},
      {"dollar income reinvested", "D1", 'Y', "301/25/83\n100\n\nN", record("01/25/83", "", "", "", "100"), true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const Added a = addRecords(r.name, r.reinvest, r.keys);
    EXPECT_EQ(a.run.result.status, 0);
    EXPECT_EQ(a.data, r.stored);
    EXPECT_EQ(a.portfolioWritten, r.records);
    EXPECT_EQ(a.run.pausedWith(5000, "DOES NOT RECORD TO PORTFOLIO AS INVESTMENT VALUE IS NOT CHANGED"),
              !r.records);
  }
}

TEST(TransactionEntry, PromptsByTypeAndKind) {
  const struct {
    const char* name;
    char reinvest;
    const char* keys;
    const char* shown;
    const char* absent;
  } cases[] = {
      {"S1", 'N', "1", "ENTER THE NUMBER OF SHARES BOUGHT", nullptr},
      {"B1", 'N', "2", "ENTER THE NO. OF BOND UNITS SOLD (ENTER A POSITIVE FIGURE)", nullptr},
      {"B1", 'Y', "3", "ENTER THE BOND UNITS ACQUIRED BY REINVESTING EARNINGS", nullptr},
      {"S1", 'Y', "301/01/01\n2\n", "ENTER ANY COMMISSION OR OTHER EXPENSE", "ENTER THE UNIT PRICE"},
      {"D1", 'N', "2", "ENTER THE DOLLARS RETURNED (RETURN OF PRINCIPLE ONLY)", "IF CASHFLOW CONTAINS"},
      {"P1", 'N', "3", "IF CASHFLOW CONTAINS RETURN OF CAPITAL (PRINCIPLE) -- PRESS 1", nullptr},
      {"P1", 'Y', "3", "ENTER THE TRANSACTION DATE", "IF CASHFLOW CONTAINS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const Added a = addRecords(c.name, c.reinvest, std::string(c.keys) + "\n01/01/01\n");
    EXPECT_TRUE(a.run.result.anyScreenContains(c.shown));
    if (c.absent) {
      EXPECT_FALSE(a.run.result.anyScreenContains(c.absent));
    }
  }
}

// The entry screen as it stands at the confirmation: every prompt with its
// blank lines, per type and kind.
TEST(TransactionEntry, EntryScreenLayoutByTypeAndKind) {
  const std::string top = "\n    YOU ARE ENTERING RECORD NUMBER  1     ISSUE ";
  const std::string date = "\n\n\nENTER THE TRANSACTION DATE - MONTH/DAY/YEAR  01/25/83\n";
  const std::string confirm = "IF YOU MADE AN ERROR PRESS 1: IF NOT PRESS ENTER";
  const struct {
    const char* what;
    const char* name;
    char reinvest;
    const char* keys;
    std::string screen;  // from row 1 to the confirmation line
  } cases[] = {
      {"unit buy", "S1", 'N', "101/25/83\n100\n10\n5\n",
       "\nENTER THE NUMBER OF SHARES BOUGHT? 100\n\nENTER THE UNIT PRICE? 10\n\n"
       "ENTER ANY COMMISSION OR OTHER EXPENSE? 5\n\n"},
      {"unit sell", "B1", 'N', "201/25/83\n100\n10\n\n",
       "\nENTER THE NO. OF BOND UNITS SOLD (ENTER A POSITIVE FIGURE)? 100\n\nENTER THE UNIT PRICE? 10\n\n"
       "ENTER ANY COMMISSION OR OTHER EXPENSE?\n\n"},
      {"unit reinvested income", "S1", 'Y', "301/25/83\n2\n1\n25\n",
       "\nENTER SHARES ACQUIRED FROM REINVESTED EARNINGS? 2\n\nENTER ANY COMMISSION OR OTHER EXPENSE? 1\n\n"
       "ENTER THE EARNINGS RECEIVED (INTEREST, DIVIDEND OR OTHER CASHFLOW)? 25\n\n\n"},
      {"unit cash income", "B1", 'N', "301/25/83\n25\n",
       "\nENTER THE EARNINGS RECEIVED (INTEREST, DIVIDEND OR OTHER CASHFLOW)? 25\n\n\n"},
      {"unit cash income with F5", "S1", 'N', "301/25/83\n99<F5>\n7\n25\n",
       "\nENTER THE EARNINGS RECEIVED (INTEREST, DIVIDEND OR OTHER CASHFLOW)? 99\n\n"
       "ENTER ANY COMMISSION OR OTHER EXPENSE? 7\n\n"
       "ENTER THE EARNINGS RECEIVED (INTEREST, DIVIDEND OR OTHER CASHFLOW)? 25\n\n\n"},
      {"dollar invest", "D1", 'N', "101/25/83\n1000\n20\n",
       "\nENTER THE DOLLARS INVESTED? 1000\n\nENTER ANY COMMISSION OR OTHER EXPENSE? 20\n\n"},
      {"dollar return", "P1", 'Y', "201/25/83\n300\n\n",
       "\nENTER THE DOLLARS RETURNED (RETURN OF PRINCIPLE ONLY)? 300\n\n"
       "ENTER ANY COMMISSION OR OTHER EXPENSE?\n\n"},
      {"dollar income with return of capital", "D1", 'N', "3101/25/83\n100\n30\n",
       "\nENTER THE EARNINGS RECEIVED (INTEREST, DIVIDEND OR OTHER CASHFLOW)? 100\n"
       "ENTER THE PORTION THAT IS RETURN OF CAPITAL? 30\n\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Added a = addRecords(c.name, c.reinvest, std::string(c.keys) + "1");
    std::string shown;
    for (const auto& d : a.run.result.dumps)
      if (shown.empty() && d.text.find(confirm) != std::string::npos) shown = d.text;
    ASSERT_FALSE(shown.empty());
    const std::string expected = top + c.name + date + c.screen + confirm + "\n";
    EXPECT_EQ(shown.substr(0, expected.size()), expected);
  }
}

// The return-of-capital choice of a dollar type: below the menu's blank
// line come two more, then its two lines.
TEST(TransactionEntry, ReturnOfCapitalChoiceLayout) {
  const Added a = addRecords("D1", 'N', "3");
  const std::string& s = a.run.result.lastScreen();
  EXPECT_EQ(testing::RunResult::row(s, 13).substr(8, 3), "\xe2\x94\x94");  // the box's bottom
  for (int row = 14; row <= 16; ++row) EXPECT_EQ(testing::RunResult::row(s, row), "") << row;
  EXPECT_EQ(testing::RunResult::row(s, 17), "      IF NO RETURN OF CAPITAL IS INVOLVED ----------------- PRESS ENTER");
  EXPECT_EQ(testing::RunResult::row(s, 18), "      IF CASHFLOW CONTAINS RETURN OF CAPITAL (PRINCIPLE) -- PRESS 1");
}

TEST(TransactionEntry, DateChecks) {
  const Added a = addRecords("S1", 'N', "31/2/84\n01-25-83\n13/45/99\n25\n\nN");
  EXPECT_EQ(a.data, record("13/45/99", "", "", "", "25"));
  EXPECT_TRUE(a.run.result.anyScreenContains("THIS ENTRY SHOULD BE 8 CHARACTERS - TRY AGAIN."));
  EXPECT_TRUE(a.run.result.anyScreenContains("FORMAT AS EXAMPLE 01/25/83."));
  EXPECT_EQ(a.run.result.bells, 2);
}

TEST(TransactionEntry, NumericCheckRestartsTheWholeRecord) {
  EXPECT_TRUE(passesNumericCheck(""));
  EXPECT_TRUE(passesNumericCheck(".5"));
  EXPECT_TRUE(passesNumericCheck("-1"));
  EXPECT_TRUE(passesNumericCheck("12abc"));
  EXPECT_FALSE(passesNumericCheck("$12"));
  EXPECT_FALSE(passesNumericCheck("+12"));
  EXPECT_FALSE(passesNumericCheck(" 1"));
  // +12 as shares, then +12 as the price: each time the record starts
  // again at its date with the same classification and number.
  const Added a = addRecords("S1", 'N',
                             "101/01/01\n+12\n\n02/02/02\n5\n+12\n\n03/03/03\n12\n10\n\n\nN20\n");
  EXPECT_EQ(a.data, record("03/03/03", "12", "10", "", ""));
  const auto& r = a.run.result;
  EXPECT_TRUE(r.anyScreenContains("MUST BE NUMERIC INPUT - YOU MUST RE-ENTER THE ENTIRE RECORD"));
  EXPECT_TRUE(r.anyScreenContains("PRESS ENTER TO CONTINUE?"));
  int starts = 0;
  for (const auto& d : r.dumps)
    if (d.text.find("ENTER THE TRANSACTION DATE") != std::string::npos &&
        d.text.find("YOU ARE ENTERING RECORD NUMBER  1") != std::string::npos &&
        d.text.find("ENTER THE NUMBER OF SHARES BOUGHT") == std::string::npos)
      ++starts;
  EXPECT_EQ(starts, 3);
}

// Every amount prompt reads a number: text that is not one number is asked
// again at once, and a comma never cuts the answer ("1,000" once became 1).
TEST(TransactionEntry, AnswersThatAreNotNumbersAreAskedAgainNeverCut) {
  const AddRow rows[] = {
      {"shares bought", "S1", 'N',
       "1"
       "01/01/01\n"
       "1,000\n"   // asked again
       "1000\n"
       "10\n\n"    // price, commission
       "\nN20\n",  // confirmed, no more, market price
       record("01/01/01", "1000", "10", "", "")},
      {"shares sold", "S1", 'N',
       "2"
       "01/01/01\n"
       "1,000\n"   // asked again
       "1000\n"
       "10\n\n"
       "\nN",      // no units held: no market price
       record("01/01/01", "-1000", "10", "", "")},
      {"unit price", "S1", 'N',
       "1"
       "01/01/01\n5\n"
       "1,250.50\n"  // asked again
       "1250.5\n"
       "\n"
       "\nN20\n",
       record("01/01/01", "5", "1250.5", "", "")},
      {"commission", "S1", 'N',
       "1"
       "01/01/01\n5\n10\n"
       "12abc\n"   // asked again, not stored as 12abc reading 12
       "12\n"
       "\nN20\n",
       record("01/01/01", "5", "10", "12", "")},
      {"earnings", "S1", 'N',
       "3"
       "01/01/01\n"
       "2,500\n"   // asked again
       "2500\n"
       "\nN",
       record("01/01/01", "", "", "", "2500")},
      {"dollars invested", "D1", 'N',
       "1"
       "01/01/01\n"
       "$5000\n"   // asked again
       "5000\n"
       "\n"
       "\nN",
       record("01/01/01", "5000", "1", "", "")},
      {"return of capital", "D1", 'N',
       "31"
       "01/01/01\n100\n"
       "3,0\n"     // asked again
       "30\n"
       "\nN",
       record("01/01/01", "-30", "", "", " 70")},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const Added a = addRecords(r.name, r.reinvest, r.keys);
    EXPECT_EQ(a.data, r.stored);
    EXPECT_TRUE(a.run.result.anyScreenContains("PLEASE ENTER A NUMBER"));
    EXPECT_FALSE(a.run.result.anyScreenContains("MUST BE NUMERIC INPUT"));
    EXPECT_EQ(a.run.result.bells, 1);
    EXPECT_EQ(a.run.place, Place::MasterMenu);
  }
}

// A number whose stored text would not fit its field is refused like a
// text that is not numeric, and the record starts over: a cut text would
// be another number.
TEST(TransactionEntry, NumbersTooLongForTheirFieldAreRefusedNeverCut) {
  const AddRow rows[] = {
      {"purchase of 12 digits", "S1", 'N',
       "1"
       "01/01/01\n123456789012\n"  // 12 characters: refused at once
       "\n"                          // PRESS ENTER TO CONTINUE
       "02/02/02\n12345678901\n10\n\n"  // 11 fit
       "\nN20\n",
       record("02/02/02", "12345678901", "10", "", "")},
      {"sale whose negative is 12 characters", "S1", 'N',
       "2"
       "01/01/01\n12345678901\n"  // stored as -12345678901: refused
       "\n"                         // PRESS ENTER TO CONTINUE
       "02/02/02\n1234567890\n10\n\n"  // -1234567890 fits
       "\nN20\n",
       record("02/02/02", "-1234567890", "10", "", "")},
      {"unit price of 10 characters", "S1", 'N',
       "1"
       "01/01/01\n5\n1234567.89\n"  // the price field holds 9
       "\n"                            // PRESS ENTER TO CONTINUE
       "02/02/02\n5\n1234567.8\n\n"
       "\nN20\n",
       record("02/02/02", "5", "1234567.8", "", "")},
      {"earnings left after the return of capital", "D1", 'N',
       "31"
       "01/01/01\n999999999\n-1\n"  // 999999999 - -1 = 1000000000: 11 characters
       "\n"                            // PRESS ENTER TO CONTINUE
       "02/02/02\n100\n30\n"
       "\nN",
       record("02/02/02", "-30", "", "", " 70")},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const Added a = addRecords(r.name, r.reinvest, r.keys);
    EXPECT_EQ(a.data, r.stored);
    EXPECT_TRUE(a.run.result.anyScreenContains("NUMBER TOO LONG TO STORE - YOU MUST RE-ENTER THE ENTIRE RECORD"));
    EXPECT_EQ(a.run.result.bells, 1);
  }
}

TEST(TransactionEntry, NumericRestartKeepsTheReturnOfCapitalChoice) {
  // Earnings with a plus sign on income with a return of capital: the record
  // starts again at its date, the choice is not asked again and still holds.
  const Added a = addRecords("D1", 'N', "3101/01/01\n+5\n\n02/02/02\n100\n30\n\nN");
  EXPECT_EQ(a.data, record("02/02/02", "-30", "", "", " 70"));
  int choices = 0;
  for (const auto& d : a.run.result.dumps)
    if (d.text.find("IF CASHFLOW CONTAINS RETURN OF CAPITAL") != std::string::npos) ++choices;
  EXPECT_EQ(choices, 1);
}

TEST(TransactionEntry, F5GoesBackToTheCommission) {
  // Cash income normally asks no commission; F5 at the earnings prompt
  // drops the answer and asks the commission, then the earnings again.
  const Added a = addRecords("S1", 'N', "301/01/01\n99<F5>\n7\n25\n\nN");
  EXPECT_EQ(a.data, record("01/01/01", "", "", "7", "25"));
  // Reinvested income: F5 after the commission asks it again.
  const Added b = addRecords("S1", 'Y', "301/01/01\n2\n1\n<F5>\n3\n25\n\nN20\n");
  EXPECT_EQ(b.data, record("01/01/01", "2", "", "3", "25"));
}

TEST(TransactionEntry, ConfirmationKeyOneStartsTheTransactionAgain) {
  const Added a = addRecords("S1", 'N', "101/01/01\n5\n10\n\n1" "101/01/01\n6\n10\n\n\nN20\n");
  EXPECT_EQ(a.data, record("01/01/01", "6", "10", "", ""));
}

TEST(TransactionEntry, AppendsAfterExistingAndDeletedRecords) {
  std::string existing;
  for (int i = 0; i < 6; ++i) existing += record("01/01/01", "1", "1", "", "");
  RecordBuffer mark(transaction_layout::kLength);
  TransactionRecord::deletionMark().toBuffer(mark);
  existing.replace(3 * 46, 46, std::string(mark.bytes().begin(), mark.bytes().end()));
  const Added a = addRecords("S1", 'N', "301/01/01\n5\n\nN", existing);
  EXPECT_TRUE(a.run.result.anyScreenContains("YOU ARE ENTERING RECORD NUMBER  7"));
  EXPECT_EQ(a.data.substr(6 * 46), record("01/01/01", "", "", "", "5"));
}

TEST(TransactionEntry, ValueChangedDecidesTheRecording) {
  // Only cash income: not recorded.
  const Added cash = addRecords("S1", 'N', "301/01/01\n5\n\nY301/02/01\n6\n\nN");
  EXPECT_FALSE(cash.portfolioWritten);
  EXPECT_EQ(cash.data.size(), 92u);
  EXPECT_EQ(cash.run.place, Place::MasterMenu);
  // The same with one purchase in the dialogue: recorded.
  const Added mixed = addRecords("S1", 'N', "301/01/01\n5\n\nY101/02/01\n10\n2\n\n\nN3\n");
  EXPECT_TRUE(mixed.portfolioWritten);
  EXPECT_TRUE(mixed.run.result.anyScreenContains("INPUT THE CURRENT MARKET PRICE?"));
  // A wrong answer to the more-entries question asks again.
  const Added wrong = addRecords("S1", 'N', "301/01/01\n5\n\nX\nN");
  EXPECT_TRUE(wrong.run.result.anyScreenContains("INPUT ERROR - PRESS ENTER.?"));
  EXPECT_EQ(wrong.data.size(), 46u);
}

TEST(TransactionEntry, MissingInvestmentLeavesOnlyTheEmptyDataFile) {
  TempDir dir;
  const auto root = dir / "VORUR";
  auto run = testing::runInAccount(root, "S07\n\n", addTransactionRecords, 3);
  EXPECT_TRUE(run.jumped);
  EXPECT_EQ(run.place, Place::MasterMenu);
  EXPECT_TRUE(run.result.anyScreenContains("FILE DOES NOT EXIST - PRESS ENTER"));
  EXPECT_FALSE(fs::exists(root / "ACNT1" / "S07"));
  EXPECT_TRUE(fs::exists(root / "ACNT1" / "XS07"));
}

TEST(TransactionEntry, F1KeepsConfirmedRecordsAndSkipsRecording) {
  const Added a = addRecords("S1", 'N', "101/01/01\n5\n10\n\n\nY1<F1>\n");
  EXPECT_TRUE(a.run.jumped);
  EXPECT_EQ(a.data, record("01/01/01", "5", "10", "", ""));
  EXPECT_FALSE(a.portfolioWritten);
}

}  // namespace
}  // namespace kav
