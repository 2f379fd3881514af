// Row rules and valuation formulas of the investment report.
#include "investments/investment_valuation.h"

namespace kav {

namespace {

// A holding this close to zero is a closed position.
bool nearZero(double value) { return value >= -0.01 && value <= 0.01; }

// The figures of one record the rows are made from, read once each, from
// its texts or from its bytes as they lie.
template <class Record>
TransactionFigures rowFigures(const Record& record, bool withUnitPrice) {
  return {record.amountValue(), withUnitPrice ? record.unitPriceValue() : 0, record.commissionValue(),
          record.earningsValue()};
}

}  // namespace

UnitRow UnitValuation::add(long number, const TransactionRecord& record) {
  return add(number, record.date, rowFigures(record, true));
}

UnitRow UnitValuation::add(long number, const TransactionView& record) {
  return add(number, record.date(), rowFigures(record, true));
}

UnitRow UnitValuation::add(long number, std::string_view date, const TransactionFigures& figures) {
  double amount = figures.amount;
  double price = figures.unitPrice;
  const double commission = figures.commission;
  const double earnings = figures.earnings;

  // Without reinvestment, a record that moves no units has its price listed as 0, whatever the
  // record holds.
  if (flag_ == 'N' && amount == 0) price = 0;
  // This test lets through at most one zero among units and price, so neither division below has a
  // zero divisor and at most one of them runs. Earnings of 50 at price 20 give 2.5 units; earnings
  // of 50 on 4 units give a price of 12.5.
  if (flag_ == 'Y' && !(amount == 0 && price == 0)) {
    // Reinvested income: units from the cash at the price, or the price
    // from the cash per unit. With neither there is nothing to derive.
    if (amount == 0) amount = earnings / price;
    if (price == 0) price = earnings / amount;
  }

  totalShares_ += amount;
  sharesHeld_ += amount;
  const double dollarAmount = amount * price;
  totalDollarAmount_ += dollarAmount;
  totalCommission_ += commission;
  totalEarnings_ += earnings;
  netInvested_ += amount * price;
  // Selling out ends the cost base: 100 units bought at 10 and sold at 8 leave 1000 - 800 = 200,
  // which is dropped here so that a later purchase starts from zero.
  if (nearZero(sharesHeld_)) netInvested_ = 0;
  if (netInvested_ <= 0) netInvested_ = 0;

  return {number, std::string(date), amount, sharesHeld_, price, dollarAmount, commission, earnings, netInvested_};
}

UnitValuationResult UnitValuation::value(double marketPrice) const {
  UnitValuationResult r;
  r.totalShares = totalShares_;
  r.totalDollarAmount = totalDollarAmount_;
  r.totalCommission = totalCommission_;
  r.totalEarnings = totalEarnings_;
  r.marketPrice = marketPrice;
  r.marketValue = marketPrice * totalShares_;
  if (nearZero(r.marketValue)) r.marketValue = 0;
  // The cost is the dollar total, which is not held at zero as net invested is. With 100 units
  // bought at 10, 50 sold at 12, commission 10 and a market price of 11, the gain is 550 - 400 -
  // 10 = 140 and the break-even price 400 / 50 = 8.
  r.gainAfterCommission = r.marketValue - totalDollarAmount_ - totalCommission_;
  r.showsBreakEven = totalShares_ > 0.01;
  if (r.showsBreakEven) r.breakEvenPrice = netInvested_ / totalShares_;
  r.gainAfterIncome = r.gainAfterCommission + totalEarnings_;
  return r;
}

std::optional<DollarRow> DollarValuation::add(long number, const TransactionRecord& record) {
  return add(number, record.date, rowFigures(record, false));
}

std::optional<DollarRow> DollarValuation::add(long number, const TransactionView& record) {
  return add(number, record.date(), rowFigures(record, false));
}

std::optional<DollarRow> DollarValuation::add(long number, std::string_view date, const TransactionFigures& figures) {
  double amount = figures.amount;
  const double commission = figures.commission;
  const double earnings = figures.earnings;

  if (flag_ != 'Y') {
    netInvested_ += amount;
  } else {
    // Has to come before the amount is replaced below, or the income would be added twice: with no
    // amount and earnings of 25, net invested grows by 25 and the same 25 then enters the
    // cumulative total.
    netInvested_ += amount + earnings;
    if (earnings > 0) amount = earnings;  // reinvested income counts as invested
  }
  if (netInvested_ <= 0) netInvested_ = 0;
  cumulative_ += amount;
  totalCommission_ += commission;
  totalEarnings_ += earnings;
  if (amount >= 0) totalInvested_ += amount;
  // Noted before a closing marker resets the running total, so the valuation block can still show
  // what was invested.
  investedAmount_ = totalInvested_;

  // Tested after the sums, so the marker's own amount is part of the cumulative total although no
  // row is listed for it.
  if (isClosingMarker(commission)) {
    netInvested_ = 0;
    totalInvested_ = 0;
    closed_ = true;
    return std::nullopt;
  }
  return DollarRow{number, std::string(date), amount, cumulative_, commission, earnings, netInvested_};
}

DollarValuationResult DollarValuation::value(const ReportAnswers& answers) const {
  const double percent = fixed_ ? 0 : answers.appreciationPercent;
  const double factor = percent / 100 + 1;
  DollarValuationResult r;
  r.cumulative = cumulative_;
  r.totalCommission = totalCommission_;
  r.totalEarnings = totalEarnings_;
  r.investedAmount = investedAmount_;
  r.appreciationPercent = percent;

  r.presentValue = factor * netInvested_;
  // Appreciation applies to the full purchase price, not just to the money put in: at 10% on
  // 100000 with 20000 net invested, the equity is 110000 - 100000 + 20000 = 30000.
  if (!fixed_ && answers.mortgageAnswer == 1)
    r.presentValue = factor * answers.purchasePrice - answers.purchasePrice + netInvested_;
  r.gainAfterCommission = r.presentValue - cumulative_ - totalCommission_;
  if (fixed_) r.gainAfterCommission = -totalCommission_;
  // Overrides the fixed case above: 1000 paid in and 1100 returned leave a cumulative total of
  // -100, hence a gain of 100 less commission.
  if (closed_) r.gainAfterCommission = -cumulative_ - totalCommission_;
  r.gainAfterIncome = r.presentValue - cumulative_ - totalCommission_ + totalEarnings_;
  if (fixed_) r.gainAfterIncome = r.gainAfterCommission + totalEarnings_;
  if (fixed_) r.presentValue -= totalCommission_;
  // Leaves the sum of the negative amounts, so a withdrawal gives a negative figure: 700 - 1000 =
  // -300.
  r.withdrawnAmount = cumulative_ - investedAmount_;
  return r;
}

}  // namespace kav
