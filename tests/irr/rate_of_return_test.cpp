// The rate of return on worked examples: the screens of a run (golden),
// the result of each example, the hard copy's bytes, and that a run
// changes no file.
#include "irr/rate_of_return.h"

#include <gtest/gtest.h>

#include "tests/irr/irr_fixture.h"

namespace kav {
namespace {

using namespace testing;

const TransactionRecord kBuy{"01/15/84", "100", "10", "", ""};

class RateOfReturn : public ::testing::Test {
 protected:
  fs::path root() const { return dir_ / "VORUR"; }
  fs::path account() const { return root() / "ACNT1"; }
  void write(const std::vector<TransactionRecord>& records, const char* reinvest = "N ",
             const std::string& name = "S1") {
    writeInvestment(root(), name, testHeader(reinvest), records);
  }
  // The result screen of a run.
  static std::string result(const SectionRun& run) { return screenWith(run.result(), "FOR HARD COPY PRESS 1"); }
  static std::string rateOf(const SectionRun& run) {
    return cut(lineStarting(result(run), "              INTERNAL RATE OF RETURN IS ------ "), 54, 7);
  }
  static std::string monthsOf(const SectionRun& run) {
    return cut(lineStarting(result(run), "              THE HOLDING PERIOD IS"), 51, 10);
  }

  TempDir dir_;
};

// 100 shares at 10 in January 1984, 1210 expected two years later.
constexpr std::string_view kTwoYears =
    "S1\n"         // the investment file
    "2"            // an expected future value
    "1210\n"       // that value
    "01/15/86\n";  // the end of the holding period

TEST_F(RateOfReturn, OnePurchaseOverTwoYearsOnScreenAndPaper) {
  write({kBuy});
  const auto before = snapshot(account());
  const std::string keys = std::string(kTwoYears) +
                           "1"    // hard copy
                           "\n"   // the printer is on line
                           "\n"   // continue
                           "2";   // end menu: the introductory menu
  const SectionRun run = runSection(root(), keys);
  EXPECT_EQ(run.result().status, 0);
  EXPECT_EQ(run.left, Place::IntroductoryMenu);
  EXPECT_EQ(run.result().bells, 0);
  EXPECT_EQ(monthsOf(run), " 24 MONTHS");
  EXPECT_EQ(rateOf(run), "  10.0%");
  EXPECT_EQ(snapshot(account()), before);
  // The notice is on the screen while the figures are worked out.
  EXPECT_TRUE(run.result().pausedWith(0, "\n\n\n\n                 PLEASE WAIT - MAY TAKE SEVERAL SECONDS\n"));

  const std::string pad(14, ' ');
  const std::string expected =
      std::string(9, ' ') + "INVESTMENT - ACME TOOL CO." + std::string(17 + 1, ' ') + "FILE --  S1\r\n" +
      std::string(9, ' ') + std::string(56, '=') + "\r\n" +
      std::string(24, ' ') + "COMPUTED AS OF   01/15/86\r\n"
      "\r\n"
      "\r\n" +
      pad + "THE HOLDING PERIOD IS -----------    24 MONTHS\r\n" +
      pad + "THE PRESENT VALUE IS ------------     1,210.00\r\n"
      "\r\n" +
      pad + "INTERNAL RATE OF RETURN IS ------        10.0%\r\n"
      "\r\n"
      "\r\n";
  // No printer set-up before it: the bytes start with the first line.
  EXPECT_EQ(run.result().printer, expected);

  // The hard-copy line ends: three blank lines below it, the printer
  // prompt on row 19, a blank line and the continue prompt on row 21.
  const std::string printing = screenWith(run.result(), "PUT PRINTER ON LINE AND PRESS ENTER?");
  EXPECT_EQ(RunResult::row(printing, 15), pad + "FOR HARD COPY PRESS 1: OTHERWISE PRESS ENTER.") << printing;
  for (int row = 16; row <= 18; ++row) EXPECT_EQ(RunResult::row(printing, row), "") << row << "\n" << printing;
  EXPECT_EQ(RunResult::row(printing, 19), "         PUT PRINTER ON LINE AND PRESS ENTER?") << printing;
  const std::string resumed = screenWith(run.result(), "TO CONTINUE -- PRESS ENTER?");
  EXPECT_EQ(RunResult::row(resumed, 20), "") << resumed;
  EXPECT_EQ(RunResult::row(resumed, 21), "         TO CONTINUE -- PRESS ENTER?") << resumed;
  EXPECT_FALSE(screenWith(run.result(), "FOR ANOTHER YIELDMAP RUN").empty());
}

// A header from a damaged or foreign file: the hard copy prints its
// control bytes as blanks.
TEST_F(RateOfReturn, ControlBytesInTheIssueNamePrintAsBlanks) {
  InvestmentHeader header = testHeader();
  header.issueName = "ACME\aTOOL\x1b" "CO.";
  writeInvestment(root(), "S1", header, {kBuy});
  const SectionRun run = runSection(root(), std::string(kTwoYears) +
                                                "1"    // hard copy
                                                "\n"   // the printer is on line
                                                "\n"   // continue
                                                "2");  // end menu: the introductory menu
  const auto lines = printedLines(run.result().printer);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(controlBytesIn(lines), 0u);
  EXPECT_EQ(lines[0], std::string(9, ' ') + "INVESTMENT - ACME TOOL CO." + std::string(18, ' ') + "FILE --  S1");
}

TEST_F(RateOfReturn, ScreensMatchTheirGoldenCopies) {
  write({kBuy});
  const SectionRun run = runSection(root(), std::string(kTwoYears) + "\n" + "2");
  const auto& dumps = run.result().dumps;
  ASSERT_GE(dumps.size(), 5u);
  expectGolden("irr_file_question", dumps[0].text);
  expectGolden("irr_value_screen", dumps[1].text);
  expectGolden("irr_expected_value", dumps[2].text);
  expectGolden("irr_date_screen", dumps[3].text);
  expectGolden("irr_result", result(run));
  // Any key but 1 on the result screen: the end menu below it at once,
  // on rows 19 and 20 after the hard-copy line has ended.
  const std::string endMenu = lastScreenWith(run.result(), "FOR ANOTHER YIELDMAP RUN");
  expectGolden("irr_end_menu", endMenu);
  EXPECT_EQ(RunResult::row(endMenu, 19), std::string(14, ' ') + "FOR ANOTHER YIELDMAP RUN ------------ PRESS 1");
  EXPECT_EQ(RunResult::row(endMenu, 20), std::string(14, ' ') + "TO RETURN TO INTRODUCTORY MENU ------ PRESS 2");
  EXPECT_EQ(run.result().printer, "");
}

// Earnings of 10 each month after a purchase of 1000, and 1000 expected at
// the date of the last earnings: one percent a month.
TEST_F(RateOfReturn, MonthlyEarningsWithTheValueInTheLastMonth) {
  std::vector<TransactionRecord> records{kBuy};
  for (const char* date : {"02/15/84", "03/15/84", "04/15/84", "05/15/84", "06/15/84", "07/15/84", "08/15/84",
                           "09/15/84", "10/15/84", "11/15/84", "12/15/84", "01/15/85"})
    records.push_back({date, "", "", "", "10"});
  write(records);
  const SectionRun run = runSection(root(), "S1\n21000\n01/15/85\n\n2");
  EXPECT_EQ(monthsOf(run), " 12 MONTHS");
  EXPECT_EQ(rateOf(run), "  12.7%");
  EXPECT_EQ(run.left, Place::IntroductoryMenu);
}

TEST_F(RateOfReturn, WorkedExamples) {
  const struct {
    const char* what;
    std::vector<TransactionRecord> records;
    const char* reinvest;
    const char* keys;  // value and date
    const char* months;
    const char* rate;
  } cases[] = {
      // The root is 21.44 %; the last pass stops just above it.
      {"seven months from 06/10/83 to 01/02/84, the value discounted over them",
       {{"06/10/83", "100", "10", "", ""}, {"01/15/84", "", "", "", "20"}},
       "N ",
       "1100\n01/02/84\n",
       "  7 MONTHS",
       "  21.5%"},
      {"a sale counts as an inflow of its proceeds",
       {kBuy, {"01/15/85", "-50", "12", "", ""}},
       "N ",
       "660\n01/15/86\n",
       " 24 MONTHS",
       "  16.6%"},
      {"reinvested earnings are left out",
       {kBuy, {"07/15/84", "1", "", "", "10"}, {"01/15/85", "1", "", "", "10"}},
       "Y ",
       "1210\n01/15/86\n",
       " 24 MONTHS",
       "  10.0%"},
      {"the same earnings received count",
       {kBuy, {"07/15/84", "", "", "", "10"}, {"01/15/85", "", "", "", "10"}},
       "N ",
       "1210\n01/15/86\n",
       " 24 MONTHS",
       "  11.1%"},
      {"deleted records at the end: the value goes into the last live record's month",
       {kBuy, {"01/15/85", "", "", "", "10"}, TransactionRecord::deletionMark(), TransactionRecord::deletionMark()},
       "N ",
       "1000\n01/15/85\n",
       " 12 MONTHS",
       "   1.0%"},
      {"a holding across the turn of the century",
       {{"06/15/98", "100", "10", "", ""}, {"12/15/99", "", "", "", ""}, {"02/15/00", "", "", "", ""}},
       "N ",
       "1210\n06/15/00\n",
       " 24 MONTHS",
       "  10.0%"},
      {"a loss",
       {kBuy},
       "N ",
       "250\n01/15/86\n",
       " 24 MONTHS",
       " -50.0%"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    writeInvestment(dir / "VORUR", "S1", testHeader(c.reinvest), c.records);
    const SectionRun run = runSection(dir / "VORUR", std::string("S1\n2") + c.keys + "\n2");
    EXPECT_EQ(monthsOf(run), c.months) << c.what;
    EXPECT_EQ(rateOf(run), c.rate) << c.what;
    EXPECT_EQ(run.result().bells, 0) << c.what;
  }
}

TEST_F(RateOfReturn, ADollarTypeTakesEveryPriceAsOne) {
  // The stored price 7 would make the first month's investment 7000.
  write({{"01/15/84", "1000", "7", "", ""}}, "N ", "D4");
  const SectionRun run = runSection(root(), "D4\n21210\n01/15/86\n\n2");
  EXPECT_EQ(rateOf(run), "  10.0%");
  EXPECT_NE(lineStarting(result(run), "         INVESTMENT - ACME TOOL CO.").find("FILE --  D4"), std::string::npos);
}

TEST_F(RateOfReturn, ALowerCaseFileNameIsAccepted) {
  write({kBuy}, "N ", "S3");
  const SectionRun run = runSection(root(), "s3\n21210\n01/15/86\n\n2");
  EXPECT_EQ(run.result().bells, 0);
  EXPECT_NE(lineStarting(result(run), "         INVESTMENT - ACME TOOL CO.").find("FILE --  S3"), std::string::npos);
  EXPECT_EQ(rateOf(run), "  10.0%");
}

TEST_F(RateOfReturn, AnyKeyButOneAsksForTheExpectedValue) {
  write({kBuy});
  writeBytes(account() / "ABC", portfolioBytes({stockRecord(testHeader().issueName, 100, 50)}));
  for (const char* key : {"2", "x", "\n", "0"}) {
    const SectionRun run = runSection(root(), std::string("S1\n") + key + "1210\n01/15/86\n\n2");
    const std::string asked = screenWith(run.result(), "ENTER THE EXPECTED FUTURE VALUE");
    EXPECT_EQ(RunResult::row(asked, 7), "              ENTER THE EXPECTED FUTURE VALUE") << key;
    EXPECT_EQ(rateOf(run), "  10.0%") << key;  // the portfolio's 5000 is not used
  }
}

// The present portfolio value: the first record of the name that has a
// value, passing over an old one of the same name without.
TEST_F(RateOfReturn, ThePresentPortfolioValue) {
  write({kBuy});
  const std::string name = testHeader().issueName;
  writeBytes(account() / "ABC", portfolioBytes({stockRecord("OTHER", 50, 30), stockRecord(name, 0, 11),
                                                stockRecord(name, 110, 11), stockRecord(name, 5, 1)}));
  const auto before = snapshot(account());
  const SectionRun run = runSection(root(), "S1\n1" "01/15/86\n\n2");
  EXPECT_NE(result(run).find("THE PRESENT VALUE IS ------------     1,210.00\n"), std::string::npos) << result(run);
  EXPECT_EQ(rateOf(run), "  10.0%");
  EXPECT_EQ(snapshot(account()), before);
  EXPECT_FALSE(run.result().anyScreenContains("ENTER THE EXPECTED FUTURE VALUE"));
}

// Only a record without a value has the name: its value 0 is used, and
// nothing is received.
TEST_F(RateOfReturn, APortfolioRecordWithoutValue) {
  write({kBuy});
  writeBytes(account() / "ABC", portfolioBytes({stockRecord(testHeader().issueName, 0, 11)}));
  const SectionRun run = runSection(root(), "S1\n1" "01/15/86\n\n2");
  EXPECT_TRUE(run.result().anyScreenContains("                THE INVESTMENT WAS A TOTAL LOSS."));
}

}  // namespace
}  // namespace kav
