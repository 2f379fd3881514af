// A whole session through the menus: create an account, open it, create a
// stock with its first purchase, record it to the portfolio, then show and
// print its report, and leave.
#include <gtest/gtest.h>

#include "records/mbf.h"
#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::readBytes;
using testing::RunResult;
using testing::TempDir;

std::string mbf(double v) {
  const MbfBytes b = encodeMbfSingle(v);
  return std::string(b.begin(), b.end()) + std::string(8, ' ');
}

constexpr std::string_view kCreateAndBuy =
    "\n\n"                                            // title, statement
    "CMY ACCOUNT\n"                                   // new account 1
    "W1\n"                                            // open it
    "11"                                              // create a stock
    "ACME TOOL CO.\nJOINT\n3\nA COMMENT\n\nN\n\n"     // header, confirmed
    "101/02/83\n100\n10\n5\n\nN"                      // buy 100 at 10, fee 5
    "11\n";                                           // market price at recording

TEST(FullSession, CreatedStockIsRecordedAndReported) {
  TempDir dir;
  const std::string keys = std::string(kCreateAndBuy) + "41S1\n11\n\n0S";
  const RunResult r = testing::runKavelto(dir / "VORUR", keys);
  EXPECT_EQ(r.status, 0);

  const std::string store = readBytes(dir / "VORUR" / "STORE");
  EXPECT_EQ(store, "MY ACCOUNT" + std::string(19, ' ') + std::string("\x01\x00 ", 3));

  const std::string abc = readBytes(dir / "VORUR" / "ACNT1" / "ABC");
  const std::string expected = "ACME TOOL CO." + std::string(17, ' ') + mbf(100) + mbf(1000) + mbf(11) +
                               mbf(11) + mbf(83) + "S1  " + "3" + std::string(8, ' ');
  EXPECT_EQ(testing::hex(abc), testing::hex(expected));

  std::string report;
  for (const auto& d : r.dumps)
    if (d.text.find("FOR HARD COPY PRESS 1") != std::string::npos) report = d.text;
  ASSERT_FALSE(report.empty());
  testing::expectGolden("full_session_stock_report", report);
}

TEST(FullSession, PrintedReportStartsWithThePitchCodes) {
  TempDir dir;
  const std::string keys = std::string(kCreateAndBuy) + "51\nS1\n11\n2" + "0S";
  const RunResult r = testing::runKavelto(dir / "VORUR", keys);
  EXPECT_EQ(r.status, 0);
  ASSERT_GE(r.printer.size(), 3u);
  EXPECT_EQ(testing::hex(r.printer.substr(0, 3)), "1B 00 00");
  EXPECT_NE(r.printer.find("ISSUE --- ACME TOOL CO."), std::string::npos);
  EXPECT_NE(r.printer.find("1,100.00\r\n"), std::string::npos);
}

}  // namespace
}  // namespace kav
