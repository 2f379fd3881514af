// valueInvestment: one pass over the data file with the row rules shared
// with the investment report.
#include "portfolio/valuation.h"

#include "records/mbf.h"

namespace kav {

// Turns an investment's transactions into holdings, net amount invested, unit total and expenses
// in a single pass. Each record is reduced to its figures, missing units or prices are derived
// from the earnings, and the result is added to running sums. Records must come in file order,
// because a closing marker wipes the amount invested up to it.
TransactionFigures figuresOf(const TransactionRecord& r) {
  return {r.amountValue(), r.unitPriceValue(), r.commissionValue(), r.earningsValue()};
}

TransactionFigures figuresOf(const TransactionView& record, InvestmentType type, bool reinvests) {
  return {record.amountValue(), isDollarType(type) ? 0 : record.unitPriceValue(), record.commissionValue(),
          reinvests ? record.earningsValue() : 0};
}

std::optional<TransactionValue> transactionValue(const TransactionRecord& r, InvestmentType type, bool reinvests) {
  if (isDeleted(r)) return std::nullopt;
  return transactionValue(figuresOf(r), type, reinvests);
}

std::optional<TransactionValue> transactionValue(const TransactionFigures& f, InvestmentType type, bool reinvests) {
  TransactionValue t{f.amount, f.unitPrice, f.commission, false};
  const double earnings = f.earnings;
  if (!reinvests && t.amount == 0) t.unitPrice = 0;
  if (isDollarType(type)) t.unitPrice = 1;
  // Earnings of 50 at a price of 12.5 become 4 units. A dollar type already has the price 1 here,
  // so its amount becomes the earnings themselves.
  if (reinvests && t.amount == 0) {
    if (t.unitPrice == 0) return std::nullopt;
    t.amount = earnings / t.unitPrice;
    t.impliedByEarnings = true;
  }
  // The amount cannot be zero here, as a row with neither units nor price has returned above.
  // Earnings of 50 on 4 units give a price of 12.5.
  if (reinvests && t.unitPrice == 0) {
    t.unitPrice = earnings / t.amount;
    t.impliedByEarnings = true;
  }
  return t;
}

bool entersValuation(const TransactionRecord& r, InvestmentType type, bool reinvests) {
  if (r.amountValue() != 0) return true;  // the unit total takes even a deleted record's
  const auto t = transactionValue(r, type, reinvests);
  if (!t) return false;
  // Without stored units a record can still count through units derived from its earnings, through
  // the closing marker, or through a fixed investment's commission, which value() takes off the
  // holdings.
  return t->amount != 0 || isClosingMarker(t->commission) || (type == InvestmentType::Fixed && t->commission != 0);
}

void ValuationPass::add(const TransactionRecord& r) {
  // The figures carry no deletion mark, so it has to be tested before they are taken.
  if (isDeleted(r)) {
    v_.unitTotal += r.amountValue();
    return;
  }
  addFigures(figuresOf(r));
}

void ValuationPass::add(const TransactionView& record) {
  if (isDeleted(record)) {
    v_.unitTotal += record.amountValue();
    return;
  }
  addFigures(figuresOf(record, type_, reinvests_));
}

// Each figure read once, the units for the total too.
void ValuationPass::addFigures(const TransactionFigures& figures) {
  v_.unitTotal += figures.amount;
  const auto t = transactionValue(figures, type_, reinvests_);
  if (!t) return;
  v_.holdings += t->amount;
  v_.expenses = toSingle(v_.expenses + t->commission);
  v_.netInvested += t->amount * t->unitPrice;
  // The reset follows the addition, so the marker's own amount is wiped too. For a dollar type the
  // next line carries the zero into the holdings.
  if (isClosingMarker(t->commission)) v_.netInvested = 0;
  if (isDollarType(type_)) v_.holdings = v_.netInvested;
}

InvestmentValue ValuationPass::value() const {
  InvestmentValue v = v_;
  // Works on a copy, so the running sums stay intact for further records. With 10,000 invested and
  // expenses of 150 the holdings are 9,850.
  if (type_ == InvestmentType::Fixed) v.holdings = v.netInvested - v.expenses;
  return v;
}

InvestmentValue valueInvestment(IoContext& io, std::string_view headerName, InvestmentType type,
                                bool reinvests) {
  ValuationPass pass(type, reinvests);
  // The records' bytes are valued where they lie: the pass needs no text
  // of theirs but the date's first letter.
  TransactionFile file(io, headerName);
  const long count = file.roundedCount();
  for (long n = 1; n <= count; ++n) pass.add(file.look(n));
  file.close();
  return pass.value();
}

}  // namespace kav
