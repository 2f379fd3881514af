// The row rules and valuation formulas, over records built in memory.
#include "investments/investment_valuation.h"

#include <gtest/gtest.h>

#include <vector>

namespace kav {
namespace {

using Records = std::vector<TransactionRecord>;

// The valuation is taken by reference because it gathers the totals while records are added;
// value() must be asked afterwards. Records are numbered from 1 in the order given.
std::vector<UnitRow> addAll(UnitValuation& v, const Records& records) {
  std::vector<UnitRow> rows;
  long n = 0;
  for (const auto& r : records) rows.push_back(v.add(++n, r));
  return rows;
}

// These are the records and the price of the stock example on the screen, so a failure here points
// to the arithmetic and not to the layout.
TEST(UnitValuation, StockExample) {
  UnitValuation v('N');
  const auto rows = addAll(v, {{"01/02/83", "100", "10", "5", ""},
                               {"02/02/83", "-50", "12", "5", ""},
                               {"03/02/83", "", "", "", "20"}});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_DOUBLE_EQ(rows[0].sharesHeld, 100);
  EXPECT_DOUBLE_EQ(rows[1].sharesHeld, 50);
  EXPECT_DOUBLE_EQ(rows[0].netInvested, 1000);
  EXPECT_DOUBLE_EQ(rows[1].netInvested, 400);
  // A sale has a negative dollar amount, -50 x 12 = -600, which is added to the net of 1,000.
  EXPECT_DOUBLE_EQ(rows[1].dollarAmount, -600);
  EXPECT_DOUBLE_EQ(rows[2].netInvested, 400);
  const auto r = v.value(11);
  EXPECT_DOUBLE_EQ(r.totalShares, 50);
  EXPECT_DOUBLE_EQ(r.totalCommission, 10);
  EXPECT_DOUBLE_EQ(r.totalEarnings, 20);
  EXPECT_DOUBLE_EQ(r.marketValue, 550);
  EXPECT_TRUE(r.showsBreakEven);
  EXPECT_DOUBLE_EQ(r.breakEvenPrice, 8);
  EXPECT_DOUBLE_EQ(r.gainAfterCommission, 140);
  EXPECT_DOUBLE_EQ(r.gainAfterIncome, 160);
}

// The cases leave 0, 0.005 and 0.02 shares. A remainder of 0.005 still counts as closed for the
// break even price, while 0.02 gets one.
TEST(UnitValuation, ClosedPositionAndSmallHoldings) {
  const struct {
    const char* sold;
    bool breakEven;
    double net;
  } cases[] = {{"-100", false, 0}, {"-99.995", false, 0}, {"-99.98", true, 0.2}};
  for (const auto& c : cases) {
    UnitValuation v('N');
    addAll(v, {{"01/02/83", "100", "10", "", ""}, {"02/02/83", c.sold, "10", "", ""}});
    const auto r = v.value(11);
    EXPECT_EQ(r.showsBreakEven, c.breakEven) << c.sold;
    if (c.breakEven) {
      // The price times the shares must give back the net, 1,000 - 999.80 = 0.20. A tolerance is
      // needed because 100 - 99.98 is not exact in binary.
      EXPECT_NEAR(r.breakEvenPrice * r.totalShares, c.net, 1e-9) << c.sold;
    }
  }
  UnitValuation v('N');
  const auto rows = addAll(v, {{"01/02/83", "100", "10", "5", ""}, {"02/02/83", "-100", "12", "5", ""}});
  EXPECT_DOUBLE_EQ(rows[1].sharesHeld, 0);
  EXPECT_DOUBLE_EQ(rows[1].netInvested, 0);
  const auto r = v.value(11);
  EXPECT_DOUBLE_EQ(r.marketValue, 0);
  // The gain uses the true balance of 1,000 - 1,200 = -200 and not the 0 shown in the row: 0 + 200
  // - 10 = 190.
  EXPECT_DOUBLE_EQ(r.gainAfterCommission, 190);
  // Net invested never goes below zero: selling above cost leaves 0.
  UnitValuation gain('N');
  // The sale brings in 1,800 against a cost of 1,000, so the net would be -800 with 10 shares
  // still held.
  const auto g = addAll(gain, {{"01/02/83", "100", "10", "", ""}, {"02/02/83", "-90", "20", "", ""}});
  EXPECT_DOUBLE_EQ(g[1].netInvested, 0);
}

TEST(UnitValuation, ReinvestedIncome) {
  const struct {
    TransactionRecord record;
    double amount, price, netRise, earnings;
  } cases[] = {
      {{"03/01/83", "2", "", "", "30"}, 2, 15, 30, 30},   // price from cash per unit
      {{"03/01/83", "", "12", "", "30"}, 2.5, 12, 30, 30},  // units from cash at price
      {{"03/01/83", "", "", "", "30"}, 0, 0, 0, 30},        // nothing to derive from
  };
  // Each case starts from 10 units at 12, a net of 120. Income of 30 with 2 units gives a price of
  // 15, and with a price of 12 it gives 2.5 units; with neither, the net stays at 120 but the
  // income still counts.
  for (const auto& c : cases) {
    UnitValuation v('Y');
    addAll(v, {{"01/02/83", "10", "12", "", ""}});
    const UnitRow row = v.add(2, c.record);
    EXPECT_DOUBLE_EQ(row.amount, c.amount) << c.record.amount << "/" << c.record.unitPrice;
    EXPECT_DOUBLE_EQ(row.price, c.price) << c.record.amount << "/" << c.record.unitPrice;
    EXPECT_DOUBLE_EQ(row.netInvested, 120 + c.netRise);
    // Earnings do not depend on the market price, so 0 will do here.
    EXPECT_DOUBLE_EQ(v.value(0).totalEarnings, c.earnings);
  }
  // Without reinvestment a record with no units has no price either.
  UnitValuation n('N');
  // The record does give a price of 12, but without units the row reports 0.
  EXPECT_DOUBLE_EQ(n.add(1, {"01/02/83", "", "12", "", "30"}).price, 0);
}

struct DollarCase {
  const char* name;
  char flag;
  bool fixed;
  Records records;
  ReportAnswers answers;
  long listed;
  double cumulative, invested, withdrawn, present, gainCommission, gainIncome;
};

TEST(DollarValuation, Examples) {
  const Records fixed = {{"01/02/83", "1000", "1", "10", ""},
                         {"02/02/83", "", "", "", "50"},
                         {"03/02/83", "-1000", "1", "5", ""}};
  const Records property = {{"01/02/83", "500", "1", "5", ""}};
  const Records closing = {{"01/02/83", "1000", "1", "10", ""},
                           {"02/02/83", "500", "1", "5", ""},
                           {"03/02/83", "", "", "", "20"},
                           {"04/02/83", "-1700", "1", "0.001", ""},
                           {"05/02/83", "999", "1", "", ""}};
  // In the answers, 10 is the appreciation percentage, 1 or 2 the mortgage answer and 900 the
  // purchase price. The reinvest case adds 40 of income to the 500 invested, so the present value
  // and the cost are both 540 and the gain is just the 40 of income.
  const DollarCase cases[] = {
      {"fixed", 'N', true, fixed, {}, 3, 0, 1000, -1000, -15, -15, 35},
      {"appreciable", 'N', false, property, {0, 10, 0, 0}, 1, 500, 500, 0, 550, 45, 45},
      {"mortgaged", 'N', false, property, {0, 10, 1, 900}, 1, 500, 500, 0, 590, 85, 85},
      {"answer 2", 'N', false, property, {0, 10, 2, 900}, 1, 500, 500, 0, 550, 45, 45},
      {"closing", 'N', false, closing, {0, 10, 0, 0}, 3, -200, 1500, -1700, 0, 200 - 15.001, 200 - 15.001 + 20},
      // Reinvested income counts as dollars invested.
      {"reinvest", 'Y', false, {{"01/02/83", "500", "1", "", ""}, {"02/02/83", "", "", "", "40"}}, {}, 2, 540, 540, 0,
       540, 0, 40},
  };
  for (const auto& c : cases) {
    DollarValuation v(c.flag, c.fixed);
    long listed = 0, n = 0;
    for (const auto& r : c.records) {
      // The check comes before add, so the closing record itself is added and the 999 after it is
      // not. The closing record returns false, which is why three of the five records count as
      // listed.
      if (v.closed()) break;
      if (v.add(++n, r)) ++listed;
    }
    const auto r = v.value(c.answers);
    EXPECT_EQ(listed, c.listed) << c.name;
    EXPECT_NEAR(r.cumulative, c.cumulative, 1e-6) << c.name;
    EXPECT_NEAR(r.investedAmount, c.invested, 1e-6) << c.name;
    EXPECT_NEAR(r.withdrawnAmount, c.withdrawn, 1e-6) << c.name;
    EXPECT_NEAR(r.presentValue, c.present, 1e-6) << c.name;
    EXPECT_NEAR(r.gainAfterCommission, c.gainCommission, 1e-6) << c.name;
    EXPECT_NEAR(r.gainAfterIncome, c.gainIncome, 1e-6) << c.name;
  }
}

// For a fixed investment the 50% and the 900 are ignored and the value stays at 1,000.
TEST(DollarValuation, FixedIgnoresAppreciationAndClosingResetsNet) {
  DollarValuation v('N', true);
  v.add(1, {"01/02/83", "1000", "1", "", ""});
  EXPECT_DOUBLE_EQ(v.value({0, 50, 1, 900}).presentValue, 1000);
  EXPECT_DOUBLE_EQ(v.value({0, 50, 1, 900}).appreciationPercent, 0);
  EXPECT_FALSE(v.add(2, {"02/02/83", "", "", "0.001", ""}));
  EXPECT_TRUE(v.closed());
  // Closing sets the net from 1,000 to 0 even though this record withdraws nothing. What remains
  // is the closing commission, 0 - 0.001.
  EXPECT_NEAR(v.value({}).presentValue, -0.001, 1e-9);
}

}  // namespace
}  // namespace kav
