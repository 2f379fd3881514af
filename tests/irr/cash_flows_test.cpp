// The cash flows built from transaction records, and the checks on the
// holding period, without screens or files.
#include "irr/cash_flows.h"

#include <gtest/gtest.h>

#include <vector>

namespace kav {
namespace {

using Records = std::vector<TransactionRecord>;

// What one run over a record list leaves behind. When `failure` is set, `flows` holds whatever the
// builder had gathered before it stopped, so tests check `failure` before they rely on the
// amounts.
struct Built {
  CashFlows flows;
  std::optional<CashFlowFailure> failure;
  LastRecordScan scan;
};

// Both passes over `records` as the run makes them.
Built build(const Records& records, CashFlowTerms terms, const std::string& endDate = "") {
  Built b;
  long n = 0;
  // Record numbers start at 1, hence the increment before the call. This pass has to finish first,
  // because the builder's terms need the number and date of the last record.
  for (const auto& r : records) b.scan.add(++n, r);
  terms.lastRecordNumber = b.scan.lastRecordNumber;
  // The dates are compared as text, not by month: 01/20/84 does not match a last record of
  // 01/15/84. An empty end date never matches, so a test without one keeps the value out of the
  // months.
  terms.endOnLastRecordDate = !endDate.empty() && endDate == b.scan.lastRecordDate;
  CashFlowBuilder builder(terms);
  // The loop ends at the scan's last record, so deletion marks after it never reach the builder,
  // and it stops at the first failure. Record r sits at index r - 1.
  for (long r = 1; r <= b.scan.lastRecordNumber && !b.failure; ++r)
    b.failure = builder.add(r, records[static_cast<std::size_t>(r - 1)]);
  b.flows = builder.flows();
  return b;
}

CashFlowTerms valued(float presentValue) {
  CashFlowTerms t;
  t.presentValue = presentValue;
  return t;
}

// 100 units at 10, an investment of 1000 with no expenses or earnings.
const TransactionRecord kBuy{"01/15/84", "100", "10", "", ""};

TEST(CashFlows, AOnePurchaseHistoryKeepsItsValueApart) {
  const Built b = build({kBuy}, valued(1210), "01/15/86");
  ASSERT_FALSE(b.failure);
  EXPECT_DOUBLE_EQ(b.flows.firstMonthInvestment, 1000);
  EXPECT_EQ(b.flows.lastMonthOffset, 0);
  EXPECT_FALSE(b.flows.presentValueInLastMonth);
  // The series reaches month 1 even though the sole record is in month 0, in step with the single
  // loop month expected below. The value of 1210 appears in the total but in neither month.
  EXPECT_EQ(b.flows.monthly, (std::vector<float>{0, 0}));
  EXPECT_DOUBLE_EQ(b.flows.totalInflow, 1210);
  // `std::get` is a check as well: a refusal in the variant would throw and fail the test.
  const auto period = std::get<HoldingPeriod>(holdingPeriod(b.flows, *monthOfDate("01/15/86")));
  EXPECT_EQ(period.endMonthOffset, 24);
  EXPECT_EQ(period.loopMonths, 1);
}

TEST(CashFlows, MonthlyEarningsAndTheValueInTheLastRecordsMonth) {
  Records records{kBuy};
  // Twelve months of earnings after the purchase: m = 2 gives 02/15/84 and m = 13 wraps to
  // 01/15/85, which is month offset 12.
  for (int m = 2; m <= 13; ++m) {
    const int month = (m - 1) % 12 + 1;
    const int year = m <= 12 ? 84 : 85;
    // Eight characters of date and the terminating zero.
    char date[9];
    std::snprintf(date, sizeof date, "%02d/15/%02d", month, year);
    records.push_back({date, "", "", "", "10"});
  }
  // The end date equals the last record's date as text, so the value joins that month: 10 + 1000 =
  // 1010. The total is 12 * 10 + 1000 = 1120.
  const Built b = build(records, valued(1000), "01/15/85");
  ASSERT_FALSE(b.failure);
  EXPECT_TRUE(b.flows.presentValueInLastMonth);
  EXPECT_EQ(b.flows.lastMonthOffset, 12);
  // Offsets 0 to 12 make 13 entries. The assertion guards the indexing that follows.
  ASSERT_EQ(b.flows.monthly.size(), 13u);
  for (int k = 1; k <= 11; ++k) EXPECT_FLOAT_EQ(b.flows.monthly[k], 10) << k;
  EXPECT_FLOAT_EQ(b.flows.monthly[12], 1010);
  EXPECT_DOUBLE_EQ(b.flows.totalInflow, 1120);
  const auto period = std::get<HoldingPeriod>(holdingPeriod(b.flows, *monthOfDate("01/15/85")));
  EXPECT_EQ(period.endMonthOffset, 12);
  EXPECT_EQ(period.loopMonths, 12);
}

// What each kind of record adds in a later month, and in the first one.
TEST(CashFlows, EachRecordKindInALaterMonth) {
  // Sale proceeds count as inflow, while a purchase's cost lowers the month's flow but not the
  // total; expenses lower both. The purchase of 20 at 11 with expenses of 3 gives a flow of -223
  // and a total of -3.
  const struct {
    const char* what;
    TransactionRecord later;
    bool dollarType;
    bool reinvested;
    float flow;          // month 1
    double totalInflow;  // without the value
  } cases[] = {
      {"a sale is an inflow of its proceeds", {"02/15/84", "-50", "12", "5", ""}, false, false, 600 - 5, 595},
      {"a purchase is an outflow", {"02/15/84", "20", "11", "3", ""}, false, false, -220 - 3, -3},
      {"units bought with earnings are no outflow", {"02/15/84", "2", "12.5", "4", "25"}, false, false, 25 - 4,
       21},
      {"reinvested earnings never count", {"02/15/84", "2", "12.5", "4", "25"}, false, true, -4, -4},
      {"earnings are received", {"02/15/84", "", "", "", "30"}, false, false, 30, 30},
      {"a purchase of 1 is no outflow", {"02/15/84", "1", "1", "", ""}, false, false, 0, 0},
      {"a dollar type takes every price as 1", {"02/15/84", "-300", "7", "", ""}, true, false, 300, 300},
      {"a return of capital with income", {"02/15/84", "-40", "", "", "60"}, true, false, 100, 100},
  };
  for (const auto& c : cases) {
    CashFlowTerms terms;
    terms.dollarType = c.dollarType;
    terms.reinvested = c.reinvested;
    // With every price taken as 1, `kBuy` would be an investment of 100. Using 1000 units keeps
    // the first month at 1000 in every case.
    const TransactionRecord first = c.dollarType ? TransactionRecord{"01/15/84", "1000", "1", "", ""} : kBuy;
    const Built b = build({first, c.later}, terms);
    ASSERT_FALSE(b.failure) << c.what;
    ASSERT_EQ(b.flows.monthly.size(), 2u) << c.what;
    EXPECT_FLOAT_EQ(b.flows.monthly[1], c.flow) << c.what;
    EXPECT_DOUBLE_EQ(b.flows.totalInflow, c.totalInflow) << c.what;
    EXPECT_DOUBLE_EQ(b.flows.firstMonthInvestment, 1000) << c.what;
  }
}

TEST(CashFlows, TheFirstMonthIsKeptApart) {
  const Records records{{"01/15/84", "100", "10", "5", ""},
                        {"01/20/84", "-20", "11", "2", ""},  // a sale in the first month lowers the investment
                        {"01/31/84", "", "", "", "8"},
                        {"03/01/84", "", "", "", "9"}};
  const Built n = build(records, valued(900), "06/01/84");
  ASSERT_FALSE(n.failure);
  // The sale of 20 at 11 takes 220 off the investment, leaving 780. Those proceeds are not counted
  // again in the monthly flows or the total inflow.
  EXPECT_DOUBLE_EQ(n.flows.firstMonthInvestment, 1000 - 220);
  EXPECT_FLOAT_EQ(n.flows.firstMonthExpenses, 7);
  EXPECT_FLOAT_EQ(n.flows.firstMonthEarnings, 8);
  // Month 0 holds expenses and earnings without the principal: -5 - 2 + 8 = 1. February has no
  // record and stays 0.
  EXPECT_EQ(n.flows.monthly, (std::vector<float>{-5 - 2 + 8, 0, 9}));
  EXPECT_DOUBLE_EQ(n.flows.totalInflow, 900 - 7 + 8 + 9);

  CashFlowTerms reinvested = valued(900);
  // Reinvestment drops the earnings of 8 and 9 in both months, but the expenses of 7 still count,
  // so the total is 893.
  reinvested.reinvested = true;
  const Built y = build(records, reinvested, "06/01/84");
  EXPECT_FLOAT_EQ(y.flows.firstMonthEarnings, 0);
  EXPECT_EQ(y.flows.monthly, (std::vector<float>{-7, 0, 0}));
  EXPECT_DOUBLE_EQ(y.flows.totalInflow, 900 - 7);
}

TEST(CashFlows, DeletedRecordsAtTheEndAreIgnored) {
  const Records records{kBuy, {"03/15/84", "", "", "", "10"}, TransactionRecord::deletionMark(),
                        TransactionRecord::deletionMark()};
  const Built b = build(records, valued(1100), "03/15/84");
  EXPECT_EQ(b.scan.lastRecordNumber, 2);
  EXPECT_EQ(b.scan.lastRecordDate, "03/15/84");
  ASSERT_FALSE(b.failure);
  // The value went into record 2's month, though records 3 and 4 follow.
  EXPECT_TRUE(b.flows.presentValueInLastMonth);
  // January to March is offset 2, where the earnings of 10 meet the value of 1100.
  EXPECT_EQ(b.flows.monthly, (std::vector<float>{0, 0, 1110}));
  EXPECT_DOUBLE_EQ(b.flows.totalInflow, 1110);
}

TEST(CashFlows, FailuresNameTheirRecords) {
  using Kind = CashFlowFailure::Kind;
  const Built sequence = build({{"03/01/84", "100", "10", "", ""}, {"02/10/84", "", "", "", "5"}}, valued(1));
  ASSERT_TRUE(sequence.failure);
  EXPECT_EQ(sequence.failure->kind, Kind::OutOfSequence);
  EXPECT_EQ(sequence.failure->earlier, 1);
  EXPECT_EQ(sequence.failure->record, 2);

  // The record taken before, whatever lies deleted between.
  const Built acrossDeleted = build({kBuy, {"05/01/84", "", "", "", "5"}, TransactionRecord::deletionMark(),
                                     {"04/01/84", "", "", "", "5"}},
                                    valued(1));
  ASSERT_TRUE(acrossDeleted.failure);
  EXPECT_EQ(acrossDeleted.failure->earlier, 2);
  EXPECT_EQ(acrossDeleted.failure->record, 4);

  // A live record follows, so the scan's range includes record 1 and the builder meets its
  // deletion mark. A file of deletion marks alone does not fail this way; it ends as a total loss.
  const Built firstDeleted = build({TransactionRecord::deletionMark(), kBuy}, valued(1));
  ASSERT_TRUE(firstDeleted.failure);
  EXPECT_EQ(firstDeleted.failure->kind, Kind::RecordOneDeleted);

  const Built improper = build({kBuy, {"13/01/84", "", "", "", "5"}}, valued(1));
  // The scan notes the improper date by record number, and the builder then fails on the same
  // record.
  EXPECT_EQ(improper.scan.improperDateRecord, 2);
  ASSERT_TRUE(improper.failure);
  EXPECT_EQ(improper.failure->kind, Kind::ImproperDate);
  EXPECT_EQ(improper.failure->record, 2);
}

TEST(CashFlows, AHistoryAcrossTheTurnOfTheCentury) {
  const Records records{{"06/15/98", "100", "10", "", ""},
                        {"12/15/99", "", "", "", "20"},
                        {"01/15/00", "", "", "", "20"},
                        {"03/01/03", "", "", "", "20"}};
  const Built b = build(records, valued(1500), "06/30/03");
  ASSERT_FALSE(b.failure);
  // June 1998 to March 2003 is 4 * 12 + 9 = 57 months. December 1999 and January 2000 fall on
  // neighbouring offsets, 18 and 19.
  EXPECT_EQ(b.flows.lastMonthOffset, 57);
  EXPECT_FLOAT_EQ(b.flows.monthly[18], 20);
  EXPECT_FLOAT_EQ(b.flows.monthly[19], 20);
  EXPECT_FLOAT_EQ(b.flows.monthly[57], 20);
  const auto period = std::get<HoldingPeriod>(holdingPeriod(b.flows, *monthOfDate("06/30/03")));
  EXPECT_EQ(period.endMonthOffset, 60);
  // The loop covers months up to the last record, while the holding period runs on to the end date
  // at offset 60.
  EXPECT_EQ(period.loopMonths, 57);
}

TEST(CashFlows, HoldingPeriodRefusals) {
  // Nothing received: an empty file, every record deleted, a value of 0.
  for (const Records& records : {Records{}, Records{TransactionRecord::deletionMark()}, Records{kBuy}}) {
    // With a value of 0, even the purchase of 1000 yields no inflow, so all three lists are
    // refused alike.
    const Built b = build(records, valued(0), "01/15/86");
    ASSERT_FALSE(b.failure);
    EXPECT_EQ(std::get<HoldingRefusal>(holdingPeriod(b.flows, *monthOfDate("01/15/86"))), HoldingRefusal::TotalLoss);
  }
  // An end date in the month of record 1, as text the same as its date or not.
  for (const char* end : {"01/20/84", "01/15/84"}) {
    // 01/15/84 matches the record's text and 01/20/84 does not, so the refusal is checked with the
    // value placed both ways.
    const Built b = build({kBuy}, valued(1100), end);
    EXPECT_EQ(std::get<HoldingRefusal>(holdingPeriod(b.flows, *monthOfDate(end))), HoldingRefusal::SameMonth) << end;
  }
  // The longest period computed is the whole window; a longer one (which
  // two-digit years cannot reach) is refused.
  const Built b = build({{"01/15/50", "100", "10", "", ""}}, valued(1100), "12/15/49");
  // January 1950 to December 2049 is 99 * 12 + 11 = 1199 months.
  EXPECT_EQ(std::get<HoldingPeriod>(holdingPeriod(b.flows, *monthOfDate("12/15/49"))).endMonthOffset, 1199);
  // The month is built directly, since the text 01/15/50 would be read as 1950. Offset 1200 is
  // still accepted and 1201 is the first refused.
  EXPECT_EQ(std::get<HoldingPeriod>(holdingPeriod(b.flows, CalendarMonth{2050, 1})).endMonthOffset, 1200);
  EXPECT_EQ(std::get<HoldingRefusal>(holdingPeriod(b.flows, CalendarMonth{2050, 2})), HoldingRefusal::TooLong);
}

}  // namespace
}  // namespace kav
