// valueInvestment: one pass over the data file with the row rules shared
// with the investment report.
#include "portfolio/valuation.h"

#include "foundation/mbf.h"

namespace kav {

TransactionFigures figuresOf(const TransactionRecord& r) {
  return {r.amountValue(), r.unitPriceValue(), r.commissionValue(), r.earningsValue()};
}

std::optional<TransactionValue> transactionValue(const TransactionRecord& r, char typeCode, bool reinvests) {
  if (isDeleted(r)) return std::nullopt;
  return transactionValue(figuresOf(r), typeCode, reinvests);
}

std::optional<TransactionValue> transactionValue(const TransactionFigures& f, char typeCode, bool reinvests) {
  TransactionValue t{f.amount, f.unitPrice, f.commission, false};
  const double earnings = f.earnings;
  if (!reinvests && t.amount == 0) t.unitPrice = 0;
  if (isDollarTypeCode(typeCode)) t.unitPrice = 1;
  if (reinvests && t.amount == 0) {
    if (t.unitPrice == 0) return std::nullopt;
    t.amount = earnings / t.unitPrice;
    t.impliedByEarnings = true;
  }
  if (reinvests && t.unitPrice == 0) {
    t.unitPrice = earnings / t.amount;
    t.impliedByEarnings = true;
  }
  return t;
}

bool entersValuation(const TransactionRecord& r, char typeCode, bool reinvests) {
  if (r.amountValue() != 0) return true;  // the unit total takes even a deleted record's
  const auto t = transactionValue(r, typeCode, reinvests);
  if (!t) return false;
  return t->amount != 0 || isClosingMarker(t->commission) || (typeCode == '1' && t->commission != 0);
}

void ValuationPass::add(const TransactionRecord& r) {
  v_.unitTotal += r.amountValue();
  const auto t = transactionValue(r, typeCode_, reinvests_);
  if (!t) return;
  v_.holdings += t->amount;
  v_.expenses = toSingle(v_.expenses + t->commission);
  v_.netInvested += t->amount * t->unitPrice;
  if (isClosingMarker(t->commission)) v_.netInvested = 0;
  if (isDollarTypeCode(typeCode_)) v_.holdings = v_.netInvested;
}

InvestmentValue ValuationPass::value() const {
  InvestmentValue v = v_;
  if (typeCode_ == '1') v.holdings = v.netInvested - v.expenses;
  return v;
}

InvestmentValue valueInvestment(IoContext& io, std::string_view headerName, char typeCode,
                                bool reinvests) {
  ValuationPass pass(typeCode, reinvests);
  TransactionFile file(io, headerName);
  const long count = file.roundedCount();
  for (long n = 1; n <= count; ++n) pass.add(file.read(n));
  file.close();
  return pass.value();
}

}  // namespace kav
