// valueInvestment: one pass over the data file with the row rules shared
// with the investment report.
#include "portfolio/valuation.h"

#include "foundation/mbf.h"
#include "core/investment_files.h"

namespace kav {

InvestmentValue valueInvestment(IoContext& io, std::string_view headerName, char typeCode,
                                bool reinvests) {
  InvestmentValue v;
  const bool dollarType = isDollarTypeCode(typeCode);
  TransactionFile file(io, headerName);
  const long count = file.roundedCount();
  for (long n = 1; n <= count; ++n) {
    const TransactionRecord r = file.read(n);
    double amount = r.amountValue();
    double unitPrice = r.unitPriceValue();
    const double commission = r.commissionValue();
    const double earnings = r.earningsValue();
    v.unitTotal += amount;
    if (isDeleted(r)) continue;
    if (!reinvests && amount == 0) unitPrice = 0;
    if (dollarType) unitPrice = 1;
    if (reinvests && amount == 0) {
      // Units from earnings / price; with no price either there is nothing
      // to derive and the entry is left out rather than divided by zero.
      if (unitPrice == 0) continue;
      amount = earnings / unitPrice;
    }
    if (reinvests && unitPrice == 0) unitPrice = earnings / amount;
    v.holdings += amount;
    v.expenses = toSingle(v.expenses + commission);
    v.netInvested += amount * unitPrice;
    if (isClosingMarker(commission)) v.netInvested = 0;
    if (dollarType) v.holdings = v.netInvested;
  }
  if (typeCode == '1') v.holdings = v.netInvested - v.expenses;
  file.close();
  return v;
}

}  // namespace kav
