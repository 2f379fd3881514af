// Every way a rate-of-return run can fail: what the user sees, where the
// run goes next, and that no failure changes a file.
#include "irr/rate_of_return.h"

#include <gtest/gtest.h>

#include "tests/irr/irr_fixture.h"

namespace kav {
namespace {

using namespace testing;

const TransactionRecord kBuy{"01/15/84", "100", "10", "", ""};
const TransactionRecord kDeleted = TransactionRecord::deletionMark();

// Keys that leave the section from the end menu: continue, then key 2.
constexpr std::string_view kContinueAndLeave = "\n2";

class RateOfReturnFailure : public ::testing::Test {
 protected:
  fs::path root() const { return dir_ / "VORUR"; }
  fs::path account() const { return root() / "ACNT1"; }
  void write(const std::vector<TransactionRecord>& records) { writeInvestment(root(), "S1", testHeader(), records); }
  // Runs and checks that the account's files are as they were.
  SectionRun run(std::string_view keys) {
    fs::create_directories(account());
    const auto before = snapshot(account());
    SectionRun section = runSection(root(), keys);
    EXPECT_EQ(snapshot(account()), before) << keys;
    EXPECT_EQ(section.result().status, 0) << keys;
    return section;
  }

  TempDir dir_;
};

TEST_F(RateOfReturnFailure, AnImproperFileNameIsAskedAgainBelow) {
  write({kBuy});
  for (const char* answer : {"", "X7", "S", "S123", "SA", "B1A", "1S"}) {
    const SectionRun r = run(std::string(answer) + "\n" + "<F1>\n2");
    const std::string& screen = r.result().dumps.at(1).text;
    // Below the answer: a blank line, the message at column 20, two blank
    // lines, and the question again under the same box.
    // (Dumps drop the blanks at the ends of rows.)
    const std::string typed = *answer ? std::string("CALCULATING? ") + answer : "CALCULATING?";
    EXPECT_NE(screen.find(typed +
                          "\n\n                   IMPROPER FILE NAME - TRY AGAIN.\n\n\n"
                          "                WHAT INVESTMENT FILE ARE YOU CALCULATING?\n"),
              std::string::npos)
        << answer << "\n" << screen;
    // The box is not drawn again.
    EXPECT_NE(screen.find("COMPUTING THE INTERNAL RATE OF RETURN"), std::string::npos) << answer;
    EXPECT_EQ(screen.find("COMPUTING THE INTERNAL RATE OF RETURN"), screen.rfind("COMPUTING THE INTERNAL RATE OF RETURN"))
        << answer;
    EXPECT_EQ(r.result().bells, 1) << answer;
    EXPECT_EQ(r.places, (std::vector<Place>{Place::RateOfReturn, Place::RateOfReturnEndMenu})) << answer;
  }
}

TEST_F(RateOfReturnFailure, AMissingHeaderFileLeavesNoFileBehind) {
  write({kBuy});
  const SectionRun r = run(
      "S9\n"      // no such investment
      "\n"        // to try again
      "S1\n2"     // the question again, then a proper run
      "1210\n01/15/86\n\n2");
  EXPECT_FALSE(fs::exists(account() / "S9"));
  EXPECT_FALSE(fs::exists(account() / "XS9"));
  const std::string& missing = r.result().dumps.at(1).text;
  EXPECT_EQ(RunResult::row(missing, 3), "                FILE DOES NOT EXIST.");
  EXPECT_EQ(RunResult::row(missing, 4), "                TO TRY AGAIN PRESS ENTER");
  EXPECT_EQ(r.result().dumps.at(1).wait, InputWait::Line);
  // A blank line, then the question on the same screen.
  const std::string& again = r.result().dumps.at(2).text;
  EXPECT_EQ(RunResult::row(again, 5), "");
  EXPECT_EQ(RunResult::row(again, 6), "                WHAT INVESTMENT FILE ARE YOU CALCULATING?");
  EXPECT_EQ(r.result().bells, 1);
  EXPECT_TRUE(r.result().anyScreenContains("       10.0%"));
  // An empty file of the name counts as missing and is deleted as well.
  writeBytes(account() / "S8", "");
  const SectionRun empty = runSection(root(), "S8\n\n<F1>\n2");
  EXPECT_TRUE(empty.result().anyScreenContains("FILE DOES NOT EXIST."));
  EXPECT_FALSE(fs::exists(account() / "S8"));
}

TEST_F(RateOfReturnFailure, AnInvestmentNotInThePortfolio) {
  write({kBuy});
  for (bool portfolio : {false, true}) {
    if (portfolio) writeBytes(account() / "ABC", portfolioBytes({stockRecord("OTHER", 10, 5)}));
    const SectionRun r = run("S1\n1\n");
    EXPECT_EQ(r.left, Place::IntroductoryMenu);
    EXPECT_EQ(r.places, (std::vector<Place>{Place::RateOfReturn}));
    EXPECT_EQ(r.result().bells, 1);
    const std::string screen = lastScreenWith(r.result(), "THE INVESTMENT WAS NOT IN THE PORTFOLIO");
    EXPECT_NE(screen.find("PRESS 2\nTHE INVESTMENT WAS NOT IN THE PORTFOLIO\n"
                          "TO RETURN TO INTRODUCTORY MENU PRESS ENTER?\n"),
              std::string::npos)
        << screen;
    EXPECT_EQ(fs::exists(account() / "ABC"), portfolio);  // a missing portfolio is not created
  }
}

TEST_F(RateOfReturnFailure, ImproperEndDatesShowTheDateScreenAgain) {
  write({kBuy});
  const struct {
    const char* date;
    const char* message;
  } cases[] = {
      {"1/15/86", "THIS ENTRY SHOULD BE 8 CHARACTERS-TRY AGAIN."},
      {"01/15/1986", "THIS ENTRY SHOULD BE 8 CHARACTERS-TRY AGAIN."},
      {"", "THIS ENTRY SHOULD BE 8 CHARACTERS-TRY AGAIN."},
      {"01-15-86", "IMPROPER FORMAT-TRY AGAIN."},
      {"01/15-86", "IMPROPER FORMAT-TRY AGAIN."},
      {"13/15/86", "IMPROPER FORMAT-TRY AGAIN."},
      {"00/15/86", "IMPROPER FORMAT-TRY AGAIN."},
      {"01/1x/86", "IMPROPER FORMAT-TRY AGAIN."},
      {"01/15/8a", "IMPROPER FORMAT-TRY AGAIN."},
      {"ab/cd/ef", "IMPROPER FORMAT-TRY AGAIN."},
  };
  for (const auto& c : cases) {
    const SectionRun r = run(std::string("S1\n21210\n") + c.date + "\n" + "01/15/86\n\n2");
    // The message stays for a moment below the answer, then the date
    // screen comes again; the value typed before is kept.
    const std::string typed = *c.date ? std::string("NOTE? ") + c.date : "NOTE?";
    EXPECT_TRUE(r.result().pausedWith(2500, typed + "\n" + c.message))
        << c.date;
    EXPECT_EQ(screensWith(r.result(), "ENTER IN ORDER - MONTH/DAY/YEAR"), 2) << c.date;
    EXPECT_EQ(r.result().bells, 1) << c.date;
    EXPECT_TRUE(r.result().anyScreenContains("THE PRESENT VALUE IS ------------     1,210.00")) << c.date;
    EXPECT_TRUE(r.result().anyScreenContains("       10.0%")) << c.date;
  }
}

TEST_F(RateOfReturnFailure, AnEndDateEarlierThanTheLastRecordStartsANewRun) {
  write({{"06/10/83", "100", "10", "", ""}, {"01/15/84", "", "", "", "20"}});
  const SectionRun r = run(
      "S1\n21100\n12/31/83\n"  // a year and month before the last record
      "\n"                     // to try again: a new run
      "<F1>\n2");              // F1 at its file question, then leave
  const std::string screen = lastScreenWith(r.result(), "TO TRY AGAIN PRESS ENTER.");
  EXPECT_EQ(RunResult::row(screen, 4), "DATE ENTERED MUST NOT BE EARLIER THAN LAST RECORD DATE.");
  EXPECT_EQ(RunResult::row(screen, 5), "");
  EXPECT_EQ(RunResult::row(screen, 6), "TO TRY AGAIN PRESS ENTER.");
  EXPECT_EQ(r.result().bells, 1);
  EXPECT_EQ(r.places,
            (std::vector<Place>{Place::RateOfReturn, Place::RateOfReturn, Place::RateOfReturnEndMenu}));
  EXPECT_EQ(screensWith(r.result(), "COMPUTING THE INTERNAL RATE OF RETURN"), 2);  // both file questions

  // The same month as the last record on an earlier day is accepted.
  const SectionRun sameMonth = run("S1\n21100\n01/02/84\n\n2");
  EXPECT_TRUE(sameMonth.result().anyScreenContains("THE HOLDING PERIOD IS -----------     7 MONTHS"));
}

TEST_F(RateOfReturnFailure, RecordOneDeletedAbortsToTheIntroductoryMenu) {
  write({kDeleted, kBuy, {"06/15/84", "", "", "", "10"}});
  const SectionRun r = run("S1\n21210\n01/15/86\n\n");
  EXPECT_EQ(r.left, Place::IntroductoryMenu);
  EXPECT_EQ(r.result().bells, 1);
  const std::string screen = lastScreenWith(r.result(), "FILE MUST CONTAIN RECORD #1");
  EXPECT_EQ(RunResult::row(screen, 1), "");
  EXPECT_EQ(RunResult::row(screen, 2), "FILE MUST CONTAIN RECORD #1 FOR IRR - PRESS ENTER TO ABORT?");
}

TEST_F(RateOfReturnFailure, DatesOutOfSequenceNameTheirRecords) {
  const struct {
    std::vector<TransactionRecord> records;
    const char* line;
  } cases[] = {
      {{{"03/01/84", "100", "10", "", ""}, {"02/10/84", "", "", "", "5"}},
       "DATE IN RECORD 1 OR 2 IS OUT OF SEQUENCE-CORRECT THE INVESTMENT FILE."},
      {{kBuy, {"02/15/84", "", "", "", "5"}, {"03/15/84", "", "", "", "5"}, {"05/15/84", "", "", "", "5"},
        {"04/15/84", "", "", "", "5"}},
       "DATE IN RECORD 4 OR 5 IS OUT OF SEQUENCE-CORRECT THE INVESTMENT FILE."},
      // A deleted record between: the record taken before is named.
      {{kBuy, {"05/15/84", "", "", "", "5"}, kDeleted, {"04/15/84", "", "", "", "5"}},
       "DATE IN RECORD 2 OR 4 IS OUT OF SEQUENCE-CORRECT THE INVESTMENT FILE."},
      // Years without a century window would put 2000 before 1999.
      {{{"12/15/99", "100", "10", "", ""}, {"01/15/00", "", "", "", "5"}, {"11/15/99", "", "", "", "5"}},
       "DATE IN RECORD 2 OR 3 IS OUT OF SEQUENCE-CORRECT THE INVESTMENT FILE."},
  };
  for (const auto& c : cases) {
    write(c.records);
    const SectionRun r = run(std::string("S1\n21210\n01/15/02\n") +
                             "\n"  // PRESS ENTER TO RETURN TO EITHER YIELDMAP OR KAVELTO.
                             "\n"  // the continue prompt
                             "2");
    const std::string screen = lastScreenWith(r.result(), "TO CONTINUE -- PRESS ENTER?");
    EXPECT_EQ(RunResult::row(screen, 1), c.line);
    EXPECT_EQ(RunResult::row(screen, 2), "PRESS ENTER TO RETURN TO EITHER YIELDMAP OR KAVELTO.");
    EXPECT_EQ(RunResult::row(screen, 3), "");
    EXPECT_EQ(RunResult::row(screen, 4), "");
    EXPECT_EQ(RunResult::row(screen, 5), "         TO CONTINUE -- PRESS ENTER?");
    EXPECT_EQ(r.result().bells, 1);
    EXPECT_EQ(r.places, (std::vector<Place>{Place::RateOfReturn, Place::RateOfReturnEndMenu}));
    EXPECT_EQ(r.left, Place::IntroductoryMenu);
  }
}

TEST_F(RateOfReturnFailure, NothingReceivedIsATotalLoss) {
  const struct {
    const char* what;
    std::optional<std::vector<TransactionRecord>> records;  // none: no data file at all
    const char* value;
  } cases[] = {
      {"an empty data file", std::vector<TransactionRecord>{}, "1210"},
      {"every record deleted", std::vector<TransactionRecord>{kDeleted, kDeleted}, "1210"},
      {"no data file", std::nullopt, "1210"},
      {"a value of zero", std::vector<TransactionRecord>{kBuy}, "0"},
      {"expenses above the value", std::vector<TransactionRecord>{{"01/15/84", "100", "10", "50", ""}}, "40"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const fs::path acct = dir / "VORUR" / "ACNT1";
    writeInvestment(dir / "VORUR", "S1", testHeader(), c.records.value_or(std::vector<TransactionRecord>{}));
    if (!c.records) fs::remove(acct / "XS1");
    const auto before = snapshot(acct);
    const SectionRun r = runSection(dir / "VORUR", std::string("S1\n2") + c.value + "\n01/15/86\n" + "\n2");
    EXPECT_EQ(snapshot(acct), before) << c.what;
    const std::string screen = lastScreenWith(r.result(), "TO CONTINUE -- PRESS ENTER?");
    EXPECT_NE(screen.find("PLEASE WAIT - MAY TAKE SEVERAL SECONDS\n\n\n                THE INVESTMENT WAS A TOTAL "
                          "LOSS.\n\n\n\n         TO CONTINUE -- PRESS ENTER?"),
              std::string::npos)
        << c.what << "\n" << screen;
    EXPECT_EQ(r.result().bells, 1) << c.what;
    EXPECT_EQ(r.places, (std::vector<Place>{Place::RateOfReturn, Place::RateOfReturnEndMenu})) << c.what;
    EXPECT_FALSE(r.result().anyScreenContains("INTERNAL RATE OF RETURN IS")) << c.what;
  }
}

TEST_F(RateOfReturnFailure, AnEndDateInTheFirstRecordsMonthStartsANewRun) {
  write({kBuy});
  for (const char* date : {"01/20/84", "01/15/84"}) {
    const SectionRun r = run(std::string("S1\n21210\n") + date + "\n" + "\n<F1>\n2");
    const std::string screen = lastScreenWith(r.result(), "TO TRY AGAIN PRESS ENTER.");
    EXPECT_EQ(RunResult::row(screen, 1), "DATE ENTERED MUST NOT BE IN THE SAME MONTH AS THE FIRST RECORD.") << date;
    EXPECT_EQ(RunResult::row(screen, 2), "TO TRY AGAIN PRESS ENTER.") << date;
    EXPECT_EQ(r.result().bells, 1) << date;
    EXPECT_EQ(r.places,
              (std::vector<Place>{Place::RateOfReturn, Place::RateOfReturn, Place::RateOfReturnEndMenu}))
        << date;
  }
}

TEST_F(RateOfReturnFailure, ARecordWithAnImproperDateIsNamed) {
  for (const char* date : {"13/15/84", "02-15-84", "02/15/8x", "        "}) {
    write({kBuy, {date, "", "", "", "10"}, {"06/15/84", "", "", "", "10"}});
    const SectionRun r = run(std::string("S1\n21210\n01/15/86\n") + std::string(kContinueAndLeave));
    const std::string screen = lastScreenWith(r.result(), "TO CONTINUE -- PRESS ENTER?");
    EXPECT_EQ(RunResult::row(screen, 1), "DATE IN RECORD 2 IS NOT A PROPER DATE-CORRECT THE INVESTMENT FILE.") << date;
    EXPECT_EQ(RunResult::row(screen, 3), "         TO CONTINUE -- PRESS ENTER?") << date;
    EXPECT_EQ(r.result().bells, 1) << date;
    EXPECT_EQ(r.places, (std::vector<Place>{Place::RateOfReturn, Place::RateOfReturnEndMenu})) << date;
  }
}

// A purchase in the last month that the value there does not cover has no
// rate: the search stops at its bound and says so.
TEST_F(RateOfReturnFailure, CashFlowsWithoutARate) {
  write({kBuy, {"01/15/85", "500", "10", "", ""}});
  const SectionRun r = run(std::string("S1\n21000\n01/15/85\n") + std::string(kContinueAndLeave));
  const std::string screen = lastScreenWith(r.result(), "TO CONTINUE -- PRESS ENTER?");
  EXPECT_NE(screen.find("\n\n\n           THE RATE OF RETURN CAN NOT BE FOUND FOR THESE CASH FLOWS.\n\n\n\n"
                        "         TO CONTINUE -- PRESS ENTER?"),
            std::string::npos)
      << screen;
  EXPECT_EQ(r.result().bells, 1);
  EXPECT_EQ(r.places, (std::vector<Place>{Place::RateOfReturn, Place::RateOfReturnEndMenu}));
}

// Shares received for nothing and a value thirty years on: the receipts
// exceed nothing at every factor until the powers overflow, which is no
// rate of 1831 %.
TEST_F(RateOfReturnFailure, NoRateWherePowersOverflow) {
  write({{"01/15/50", "100", "0", "", ""}});
  const SectionRun r = run(std::string("S1\n"          // the file
                                       "225000\n"       // an expected value
                                       "01/15/80\n") +  // 360 months on
                           std::string(kContinueAndLeave));
  const std::string screen = lastScreenWith(r.result(), "TO CONTINUE -- PRESS ENTER?");
  EXPECT_NE(screen.find("THE RATE OF RETURN CAN NOT BE FOUND FOR THESE CASH FLOWS."), std::string::npos) << screen;
  EXPECT_FALSE(r.result().anyScreenContains("INTERNAL RATE OF RETURN IS"));
  EXPECT_EQ(r.places, (std::vector<Place>{Place::RateOfReturn, Place::RateOfReturnEndMenu}));
}

// Data files the program never writes: a trailing part of a record, and
// bytes that are no records at all.
TEST_F(RateOfReturnFailure, DataFilesThatAreNotWholeRecords) {
  writeInvestment(root(), "S1", testHeader(), {kBuy});
  const std::string buy = readBytes(account() / "XS1");
  const std::string earnings = dataBytes({{"01/15/85", "", "", "", "100"}});

  // More than half a record counts, the missing bytes read as zeros; half
  // a record or less is not read.
  const std::string keys = "S1\n21210\n01/15/86\n\n2";
  writeBytes(account() / "XS1", buy + earnings);
  const std::string whole = screenWith(run(keys).result(), "FOR HARD COPY");
  EXPECT_NE(whole.find("INTERNAL RATE OF RETURN IS ------        15.1%"), std::string::npos) << whole;
  writeBytes(account() / "XS1", buy + earnings.substr(0, 40));
  EXPECT_EQ(screenWith(run(keys).result(), "FOR HARD COPY"), whole);
  writeBytes(account() / "XS1", buy + earnings.substr(0, 23));
  EXPECT_TRUE(run(keys).result().anyScreenContains("INTERNAL RATE OF RETURN IS ------        10.0%"));

  // Bytes that are no dates stop the run at the first such record.
  std::string noise;
  for (int i = 0; i < 3 * 46 + 10; ++i) noise += static_cast<char>((i * 37 + 11) % 256);
  writeBytes(account() / "XS1", buy + noise);
  const SectionRun garbled = run(std::string("S1\n21210\n01/15/86\n") + std::string(kContinueAndLeave));
  EXPECT_TRUE(garbled.result().anyScreenContains(
      "DATE IN RECORD 2 IS NOT A PROPER DATE-CORRECT THE INVESTMENT FILE."));

  // Amounts beyond any real figure give flows that are no finite numbers.
  writeInvestment(root(), "S1", testHeader(), {{"01/15/84", "9E99", "9E99", "", ""}, {"06/15/84", "-9E99", "9E99", "", ""}});
  const SectionRun huge = run(std::string("S1\n21210\n01/15/86\n") + std::string(kContinueAndLeave));
  EXPECT_TRUE(huge.result().anyScreenContains("THE RATE OF RETURN CAN NOT BE FOUND FOR THESE CASH FLOWS."));
}

}  // namespace
}  // namespace kav
