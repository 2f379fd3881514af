// valueInvestment: one pass over the data file with the row rules shared
// with the investment report.
#include "portfolio/valuation.h"

#include "foundation/mbf.h"

namespace kav {

std::optional<TransactionValue> transactionValue(const TransactionRecord& r, char typeCode, bool reinvests) {
  if (isDeleted(r)) return std::nullopt;
  TransactionValue t{r.amountValue(), r.unitPriceValue(), r.commissionValue(), false};
  const double earnings = r.earningsValue();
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

InvestmentValue valueInvestment(IoContext& io, std::string_view headerName, char typeCode,
                                bool reinvests) {
  InvestmentValue v;
  const bool dollarType = isDollarTypeCode(typeCode);
  TransactionFile file(io, headerName);
  const long count = file.roundedCount();
  for (long n = 1; n <= count; ++n) {
    const TransactionRecord r = file.read(n);
    v.unitTotal += r.amountValue();
    const auto t = transactionValue(r, typeCode, reinvests);
    if (!t) continue;
    v.holdings += t->amount;
    v.expenses = toSingle(v.expenses + t->commission);
    v.netInvested += t->amount * t->unitPrice;
    if (isClosingMarker(t->commission)) v.netInvested = 0;
    if (dollarType) v.holdings = v.netInvested;
  }
  if (typeCode == '1') v.holdings = v.netInvested - v.expenses;
  file.close();
  return v;
}

}  // namespace kav
