// Building the monthly cash flows. Money is summed in double precision;
// the flows themselves and the first month's earnings and expenses are held
// in single precision, as the search expects them.
#include "irr/cash_flows.h"

namespace kav {

// Turns transaction records into one net cash flow per month, counted from the month of the first
// record, and derives the holding period from them. LastRecordScan first finds the last undeleted
// record, whose number the builder's terms need to place the present value. CashFlowBuilder then
// takes the records in ascending order and stops at the first failure, and holdingPeriod works on
// the finished flows.
void LastRecordScan::addDate(long number, std::string_view date) {
  if (isDeleted(date)) return;
  if (improperDateRecord == 0 && !monthOfDate(date)) improperDateRecord = number;
  lastRecordNumber = number;
  lastRecordDate = date;
}

CashFlowBuilder::CashFlowBuilder(const CashFlowTerms& terms) : terms_(terms) {
  flows_.presentValue = terms.presentValue;
  flows_.presentValueInLastMonth = terms.endOnLastRecordDate;
}

std::optional<CashFlowFailure> CashFlowBuilder::add(long number, const TransactionRecord& record) {
  return take(number, record.date, record);
}

std::optional<CashFlowFailure> CashFlowBuilder::add(long number, const TransactionView& record) {
  return take(number, record.date(), record);
}

// After a failure the flows are not to be used: a record out of sequence may already be in the
// first month's sums.
template <class Record>
std::optional<CashFlowFailure> CashFlowBuilder::take(long number, std::string_view date, const Record& record) {
  using Kind = CashFlowFailure::Kind;
  if (isDeleted(date)) {
    // Every month is counted from record 1's month.
    if (number == 1) return CashFlowFailure{Kind::RecordOneDeleted, 1};
    return std::nullopt;
  }
  const auto month = monthOfDate(date);
  if (!month) return CashFlowFailure{Kind::ImproperDate, number};
  // A previous record of 0 means none has been taken yet.
  if (previousRecord_ == 0) firstMonth_ = *month;

  const double units = record.amountValue();
  const double price = terms_.dollarType ? 1.0 : record.unitPriceValue();
  const float expense = static_cast<float>(record.commissionValue());
  const double earnings = record.earningsValue();
  const double amount = units * price;

  const bool firstMonth = *month == firstMonth_;
  if (firstMonth) {
    flows_.firstMonthInvestment += amount;
    flows_.firstMonthEarnings = singlePrecision(double(flows_.firstMonthEarnings) + earnings);
    flows_.firstMonthExpenses = singlePrecision(double(flows_.firstMonthExpenses) + expense);
  }
  // Reinvested earnings are no cash received, so the sum is put back to zero after each record.
  if (terms_.reinvested) flows_.firstMonthEarnings = 0;

  // A purchase that came with earnings is earnings reinvested in units,
  // not new money put in; one of 1 or less is not counted either.
  const double outflow = !firstMonth && amount > 1 && earnings == 0 ? -amount : 0.0;
  // A sale has a negative amount: -50 units at 12 give an inflow of 600. First-month purchases and
  // sales stay out of both figures, as firstMonthInvestment holds their net.
  const double inflow = !firstMonth && amount < 0 ? -amount : 0.0;
  const int offset = monthsBetween(firstMonth_, *month);
  // Several records in one month are fine; a step back to an earlier month is refused.
  if (offset < flows_.lastMonthOffset) return CashFlowFailure{Kind::OutOfSequence, number, previousRecord_};

  const double value = number == terms_.lastRecordNumber ? double(flows_.presentValue) : 0.0;
  const double received = terms_.reinvested ? 0.0 : earnings;
  double change = -double(expense) + inflow + outflow + received;
  // The present value enters the monthly flow just when the holding ends on the last record's
  // date, but the total inflow below counts it either way.
  if (terms_.endOnLastRecordDate) change += value;
  // Months without records become zero entries: offsets 0 and 4 give five entries, with 1 to 3
  // empty.
  if (static_cast<std::size_t>(offset) >= flows_.monthly.size())
    flows_.monthly.resize(static_cast<std::size_t>(offset) + 1, 0.0f);
  float& entry = flows_.monthly[static_cast<std::size_t>(offset)];
  entry = singlePrecision(double(entry) + change);
  flows_.totalInflow += (value - expense) + inflow + received;

  flows_.lastMonth = *month;
  flows_.lastMonthOffset = offset;
  previousRecord_ = number;
  return std::nullopt;
}

std::variant<HoldingPeriod, HoldingRefusal> holdingPeriod(const CashFlows& flows, const CalendarMonth& endMonth) {
  if (flows.totalInflow <= 0) return HoldingRefusal::TotalLoss;
  HoldingPeriod period;
  if (flows.presentValueInLastMonth) {
    if (flows.lastMonthOffset == 0) return HoldingRefusal::SameMonth;
    period.endMonthOffset = flows.lastMonthOffset;
  } else {
    // With the last record at offset 10 and the end month three months later, the holding ends at
    // offset 13.
    period.endMonthOffset = flows.lastMonthOffset + monthsBetween(flows.lastMonth, endMonth);
    if (period.endMonthOffset <= 0) return HoldingRefusal::SameMonth;
  }
  if (period.endMonthOffset > kLongestHoldingMonths) return HoldingRefusal::TooLong;
  // At least 1, even when the records all fall in the first month.
  period.loopMonths = flows.lastMonthOffset == 0 ? 1 : flows.lastMonthOffset;
  return period;
}

}  // namespace kav
