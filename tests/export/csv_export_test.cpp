// The CSV export: quoting, and the rows of the scripted account with the
// figures exactly as the session stored them.
#include "export/csv_export.h"

#include <gtest/gtest.h>

#include "export/export_error.h"
#include "export/journal_export.h"

#include "tests/export/export_fixture.h"
#include "tests/export/export_scenario.h"

namespace kav {
namespace {

using testing::TempDir;

TEST(CsvExport, FieldsAreQuotedOnlyWhenTheyMustBe) {
  const struct {
    const char* text;
    const char* field;
  } kCases[] = {
      {"ACME TOOL CO.", "ACME TOOL CO."},
      {"", ""},
      {"SMITH, JONES & CO", "\"SMITH, JONES & CO\""},
      {"THE \"BIG\" FUND", "\"THE \"\"BIG\"\" FUND\""},
      {"TWO\nLINES", "\"TWO\nLINES\""},
      {"CR\rHERE", "\"CR\rHERE\""},
      {" LEADING AND TRAILING ", " LEADING AND TRAILING "},
  };
  for (const auto& c : kCases) EXPECT_EQ(csvField(c.text), c.field) << c.text;
}

TEST(CsvExport, OneRowPerLiveTransactionOfTheScriptedAccount) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::makeExportScenario(root);
  // S1's sixth record, dated 99/99/99, is deleted and has no row.
  const std::string expected =
      "file,issue,date,kind,units,price,commission,earnings,record\r\n"
      "S1,ACME TOOL CO.,1983-01-02,buy,100,10,5,0,1\r\n"
      "S1,ACME TOOL CO.,1984-06-15,buy,50,12.5,5,0,2\r\n"
      "S1,ACME TOOL CO.,1999-03-01,sell,-30,20,7.5,0,3\r\n"
      "S1,ACME TOOL CO.,1999-12-31,income,0,0,0,45.25,4\r\n"
      "S1,ACME TOOL CO.,2001-01-15,income,0,0,0,10,5\r\n"
      "S2,DIVIDEND FUND,2005-02-01,buy,200,8,0,0,1\r\n"
      "S2,DIVIDEND FUND,2005-03-31,reinvested income,2.5,0,0,25,2\r\n"
      "S2,DIVIDEND FUND,2005-06-30,reinvested income,3,0,1,27,3\r\n"
      "B1,TREASURY 2030,2010-07-01,buy,5,980,10,0,1\r\n"
      "B1,TREASURY 2030,2010-12-31,income,0,0,0,250,2\r\n"
      "D1,SAVINGS DEPOSIT,2020-01-01,invest,1000,1,20,0,1\r\n"
      "D1,SAVINGS DEPOSIT,2020-06-30,income,0,0,0,50,2\r\n"
      "D1,SAVINGS DEPOSIT,2020-12-31,income with return of capital,-30,0,0,70,3\r\n"
      "D1,SAVINGS DEPOSIT,2021-03-31,return,-300,1,0,0,4\r\n"
      "P1,RENTAL CONDO,2015-05-01,invest,50000,1,500,0,1\r\n"
      "P1,RENTAL CONDO,2015-12-31,income,0,0,0,2400,2\r\n"
      "P1,RENTAL CONDO,2016-12-31,income with return of capital,-1000,0,0,2000,3\r\n";
  EXPECT_EQ(csvText(readAccountSnapshot(root, 1)), expected);
  // The deleted record is there in the data file all the same.
  EXPECT_EQ(testing::readBytes(root / "ACNT1" / "XS1").size(), 6u * 46u);
}

TEST(CsvExport, IssueNamesBecomeUtf8AndAreQuotedWhenNeeded) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::writeRegistry(root, {"A"});
  testing::writeInvestment(root / "ACNT1", "S3", "M\x81LLER \"AG\"", 'N', {{"07/04/76", "1", "2", "", ""}});
  EXPECT_EQ(csvText(readAccountSnapshot(root, 1)),
            "file,issue,date,kind,units,price,commission,earnings,record\r\n"
            "S3,\"M\xC3\xBCLLER \"\"AG\"\"\",1976-07-04,buy,1,2,0,0,1\r\n");
}

// The CSV shows the figures as stored and needs no units or amounts made
// from them: figures that hold as decimals are all it checks, before
// anything is written, so it never stops half way. Units implied beyond
// any amount (1E17 of earnings at a price of .001) are no row it cannot
// write, though the journal, which posts them, refuses the account;
// implied units too small to show leave income.
TEST(CsvExport, FiguresThatHoldAreAllItNeeds) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::writeRegistry(root, {"A"});
  testing::writeInvestment(root / "ACNT1", "S1", "HUGE", 'Y',
                           {{"01/25/83", "", ".001", "", "1E17"}, {"01/26/83", "1E17", "1E17", "", ""},
                            {"01/27/83", "", ".001", "", "-1E-10"}});
  const AccountSnapshot snapshot = readAccountSnapshot(root, 1, Records::LeftInFiles);
  EXPECT_EQ(csvText(snapshot),
            "file,issue,date,kind,units,price,commission,earnings,record\r\n"
            "S1,HUGE,1983-01-25,reinvested income,0,0.001,0,100000000000000000,1\r\n"
            "S1,HUGE,1983-01-26,buy,100000000000000000,100000000000000000,0,0,2\r\n"
            "S1,HUGE,1983-01-27,income,0,0.001,0,-0.0000000001,3\r\n");
  EXPECT_THROW(journalText(snapshot, "01-02-2026"), ExportError);
}

}  // namespace
}  // namespace kav
