// From stored records to postings. The units and prices are those the
// portfolio's valuation pass takes, so that the units a journal adds up
// for an investment are the holdings the portfolio records:
// - units bought or sold at their unit price against cash; dollar
//   investments count their dollars as units at 1;
// - earnings that the valuation pass turns into units (reinvested income)
//   buy those units, costing the earnings; other earnings are income in
//   cash;
// - a commission is an expense paid in cash, except on a fixed investment,
//   whose holdings are net of expenses: there it comes out of the
//   investment;
// - the closing marker of a dollar investment writes what is left of its
//   net investment off to gains, as the valuation pass sets it to zero.
#include "export/exported_transactions.h"

#include <optional>

#include "export/export_error.h"
#include "export/windowed_date.h"
#include "portfolio/valuation.h"

namespace kav {

std::string investmentAccount(const std::string& fileName) { return journal_accounts::kInvestmentsPrefix + fileName; }

std::string incomeAccount(InvestmentType type) {
  switch (type) {
    case InvestmentType::Stock: return "income:dividends";
    case InvestmentType::Bond:
    case InvestmentType::Fixed: return "income:interest";
    case InvestmentType::Appreciable: break;
  }
  return "income:other";
}

namespace {

namespace a = journal_accounts;

// Units implied by earnings / price are no decimal the user typed.
constexpr int kImpliedUnitPlaces = 6;

// The postings of one entry; the cash it moves is summed into one posting
// at the end.
class Postings {
 public:
  explicit Postings(const InvestmentSnapshot& investment)
      : commodity_(investment.fileName), account_(investmentAccount(investment.fileName)) {}

  void dollars(const std::string& account, const ExactDecimal& amount) {
    if (!amount.isZero()) list_.push_back({account, amount, "$", CostKind::None, {}});
  }
  void cash(const ExactDecimal& amount) { cash_ += amount; }
  void units(const ExactDecimal& quantity, CostKind cost = CostKind::None, const ExactDecimal& price = {},
             const std::string& account = {}) {
    list_.push_back({account.empty() ? account_ : account, quantity, commodity_, cost, price});
  }

  // `quantity` units worth `value` dollars in all, paid from cash or from
  // the income account given. A cost is never negative, so units at a
  // negative price pass through the conversion account instead.
  void acquire(const ExactDecimal& quantity, const ExactDecimal& value, const std::optional<ExactDecimal>& unitPrice,
               const std::string& incomeSource = {}) {
    if (unitPrice && !unitPrice->negative()) {
      units(quantity, CostKind::PerUnit, *unitPrice);
    } else if (value.isZero() || value.negative() == quantity.negative()) {
      units(quantity, CostKind::Total, value.abs());
    } else {
      units(quantity);
      units(-quantity, CostKind::None, {}, a::kConversion);
      dollars(a::kConversion, value);
    }
    if (incomeSource.empty())
      cash(-value);
    else
      dollars(incomeSource, -value);
  }

  std::vector<Posting> finish() {
    dollars(a::kCash, cash_);
    return std::move(list_);
  }

 private:
  std::string commodity_;
  std::string account_;
  std::vector<Posting> list_;
  ExactDecimal cash_;
};

std::string printable(std::string_view text) {
  std::string out;
  for (char c : text) out += c >= ' ' && c <= '~' ? c : '?';
  return out;
}

class RecordReader {
 public:
  explicit RecordReader(const InvestmentSnapshot& investment)
      : investment_(investment),
        typeCode_(typeCode(investment.type)),
        dollarType_(isDollarTypeCode(typeCode_)),
        income_(incomeAccount(investment.type)) {}

  std::optional<ExportedTransaction> read(long n, const TransactionRecord& r) {
    if (isDeleted(r)) return std::nullopt;
    const auto value = transactionValue(r, typeCode_, investment_.header.reinvests());
    ExportedTransaction x;
    x.record = n;
    const auto date = isoTransactionDate(r.date);
    if (!date)
      throw ExportError(where(n) + " has the date " + printable(r.date) +
                        ", which is no day of the calendar; correct the record and export again");
    x.isoDate = *date;
    try {
      x.units = ExactDecimal::of(r.amountValue());
      x.unitPrice = ExactDecimal::of(r.unitPriceValue());
      x.commission = ExactDecimal::of(r.commissionValue(), Precision::Single);
      x.earnings = ExactDecimal::of(r.earningsValue());
      post(x, value);
    } catch (const DecimalOutOfRange&) {
      throw ExportError(where(n) + " holds a number too large to export");
    }
    return x;
  }

 private:
  std::string where(long n) const { return "record " + std::to_string(n) + " of " + dataFileName(investment_.fileName); }

  void post(ExportedTransaction& x, const std::optional<TransactionValue>& value) {
    Postings p(investment_);
    ExactDecimal added;
    bool earningsSpent = false;
    if (value && value->amount != 0) {
      if (value->impliedByEarnings) {
        added = !x.units.isZero() ? x.units
                : dollarType_     ? x.earnings
                                  : ExactDecimal::rounded(value->amount, kImpliedUnitPlaces);
        if (!added.isZero()) {
          p.acquire(added, x.earnings, std::nullopt, income_);
          earningsSpent = true;
        }
      } else {
        added = x.units;
        const ExactDecimal price = dollarType_ ? ExactDecimal(1) : x.unitPrice;
        p.acquire(added, added * price, price);
      }
    }
    if (!earningsSpent) {
      p.dollars(income_, -x.earnings);
      p.cash(x.earnings);
    }
    if (!x.commission.isZero()) {
      p.dollars(a::kCommissions, x.commission);
      if (investment_.type == InvestmentType::Fixed)
        p.units(-x.commission, CostKind::PerUnit, ExactDecimal(1));
      else
        p.cash(-x.commission);
    }
    if (dollarType_ && value) {
      netInvested_ += added;
      if (isClosingMarker(value->commission)) {
        x.closes = true;
        if (!netInvested_.isZero()) {
          p.units(-netInvested_, CostKind::PerUnit, ExactDecimal(1));
          p.dollars(a::kGains, netInvested_);
        }
        netInvested_ = {};
      }
    }
    x.kind = kindOf(x, value, added, earningsSpent);
    x.postings = p.finish();
  }

  std::string kindOf(const ExportedTransaction& x, const std::optional<TransactionValue>& value,
                     const ExactDecimal& added, bool earningsSpent) const {
    if (!value || added.isZero()) return !x.earnings.isZero() ? "income" : !x.commission.isZero() ? "expense" : "empty";
    if (earningsSpent) return "reinvested income";
    if (!dollarType_) return added.negative() ? "sell" : "buy";
    if (!added.negative()) return "invest";
    // A return of principal is stored at the price 1; the return-of-capital
    // part of income with none.
    return x.unitPrice.isZero() ? "income with return of capital" : "return";
  }

  const InvestmentSnapshot& investment_;
  char typeCode_;
  bool dollarType_;
  std::string income_;
  ExactDecimal netInvested_;  // dollar types, since the last closing
};

}  // namespace

std::vector<ExportedTransaction> exportedTransactions(const InvestmentSnapshot& investment) {
  RecordReader reader(investment);
  std::vector<ExportedTransaction> out;
  long n = 0;
  for (const TransactionRecord& r : investment.transactions)
    if (auto x = reader.read(++n, r)) out.push_back(std::move(*x));
  return out;
}

}  // namespace kav
