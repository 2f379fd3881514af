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

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "export/export_error.h"
#include "export/read_only_records.h"
#include "export/windowed_date.h"
#include "portfolio/valuation.h"
#include "records/mbf.h"

namespace kav {

std::string investmentAccount(std::string_view fileName) {
  return std::string(journal_accounts::kInvestmentsPrefix) + std::string(fileName);
}

std::string_view incomeAccount(InvestmentType type) {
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
constexpr double kImpliedUnitScale = [] {
  double scale = 1;
  for (int i = 0; i < kImpliedUnitPlaces; ++i) scale *= 10;
  return scale;
}();

// The postings of one entry, into `list` when it is given, or counted into
// `tally`; the cash it moves is summed into one posting at the end. A
// light tally (of plain figures, once cash is known to move) sums no cash.
class Postings {
 public:
  Postings(const InvestmentSnapshot& investment, std::vector<Posting>* list, PostingTally* tally, bool light)
      : commodity_(investment.fileName), account_(investment.account), list_(list), tally_(tally) {
    if (list_) list_->clear();
    sumsCash_ = list_ || (tally_ && !(light && noted(a::kCash)));
    if (tally_) units_ = tally_->units;
  }

  bool counting() const { return list_ || tally_; }
  bool sumsCash() const { return sumsCash_; }

  void dollars(std::string_view account, const ExactDecimal& amount) {
    if (amount.isZero()) return;
    if (list_) list_->push_back({account, amount, a::kDollars, CostKind::None, {}});
    else if (tally_) note(account);
  }
  void cash(const ExactDecimal& amount) {
    if (sumsCash_) cash_ += amount;
  }
  void units(const ExactDecimal& quantity, CostKind cost = CostKind::None, const ExactDecimal& price = {},
             std::string_view account = {}) {
    if (list_) {
      list_->push_back({account.empty() ? account_ : account, quantity, commodity_, cost, price});
    } else if (tally_ && !account.empty()) {
      note(account);
    } else if (tally_ && !unitsOverflow_) {
      try {
        units_ += quantity;
      } catch (const DecimalOutOfRange&) {
        unitsOverflow_ = true;
      }
    }
  }

  // `quantity` units worth `value` dollars in all, paid from cash or from
  // the income account given. A cost is never negative, so units at a
  // negative price pass through the conversion account instead. Where no
  // cash is summed only the sign of `value` counts.
  void acquire(const ExactDecimal& quantity, const ExactDecimal& value, const std::optional<ExactDecimal>& unitPrice,
               std::string_view incomeSource = {}) {
    if (!counting()) return;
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

  void finish() { dollars(a::kCash, cash_); }

  // The units posted to the investment's own account, added to the tally
  // once the entry is made: a number too large for the entry is named as
  // the entry's fault before the sum's.
  void countUnits() {
    if (unitsOverflow_)
      throw ExportError("the units of " + std::string(commodity_) + " add up to a number too large to export");
    tally_->units = units_;
  }

 private:
  bool noted(std::string_view account) const {
    return std::find(tally_->accounts.begin(), tally_->accounts.end(), account) != tally_->accounts.end();
  }
  void note(std::string_view account) {
    if (!noted(account)) tally_->accounts.push_back(account);
  }

  std::string_view commodity_;
  std::string_view account_;
  std::vector<Posting>* list_;
  PostingTally* tally_;
  bool sumsCash_ = false;
  ExactDecimal cash_;
  // The tally's units with this entry's, until the sum fails.
  ExactDecimal units_;
  bool unitsOverflow_ = false;
};

std::string unprintableAsQuestionMarks(std::string_view text) {
  std::string out;
  for (char c : text) out += c >= ' ' && c <= '~' ? c : '?';
  return out;
}

// Without postings only the kind is wanted, which asks of implied units
// only whether they round to zero and which way they go: told without the
// arithmetic that can overflow, so that checking the figures is all the
// checking such a reader needs.
ExactDecimal impliedUnitsSign(double amount) {
  if (std::fabs(amount) < 1e18 && std::round(amount * kImpliedUnitScale) == 0) return {};
  return ExactDecimal(amount < 0 ? -1 : 1);
}

std::string_view kindOf(const ExportedTransaction& x, const std::optional<TransactionValue>& value,
                        const ExactDecimal& added, bool earningsSpent, bool dollarType) {
  if (!value || added.isZero()) return !x.earnings.isZero() ? "income" : !x.commission.isZero() ? "expense" : "empty";
  if (earningsSpent) return "reinvested income";
  if (!dollarType) return added.negative() ? "sell" : "buy";
  if (!added.negative()) return "invest";
  // A return of principal is stored at the price 1; the return-of-capital
  // part of income with none.
  return x.unitPrice.isZero() ? "income with return of capital" : "return";
}

}  // namespace

TransactionReader::TransactionReader(const InvestmentSnapshot& investment, std::size_t blockBytes)
    : investment_(investment),
      dollarType_(isDollarType(investment.type)),
      reinvests_(investment.header.reinvests()),
      income_(incomeAccount(investment.type)),
      blockRecords_(std::max<std::size_t>(1, blockBytes / TransactionRecord::kLength)) {}

std::string TransactionReader::where(long n) const {
  return "record " + std::to_string(n) + " of " + dataFileName(investment_.fileName);
}

namespace {

// A decimal field as stored, exactly into `decimal`, and parseNumber's
// reading of it at the field's precision, as the valuation pass takes it,
// into `value`.
// The significant digits a field's plain text may have at its precision.
constexpr int plainDigits(Precision precision) { return precision == Precision::Single ? 6 : 15; }

// Whether the text was plain.
bool storedDecimal(std::string_view text, Precision precision, ExactDecimal& decimal, double& value) {
  const bool single = precision == Precision::Single;
  if (ExactDecimal::readPlain(text, plainDigits(precision), decimal, value)) {
    // Zero is zero at any precision, and the commonest figure.
    if (single && value != 0) value = toSingle(value);
    return true;
  }
  value = single ? toSingle(parseNumber(text)) : parseNumber(text);
  decimal = ExactDecimal::of(value, precision);
  return false;
}

// A plain figure has no more digits, and so places, than its field has
// characters: a product of units and a price is under 10^20 at no more
// than 18 places, and a sum of it with the other figures, put at the same
// places, is far below what a 128-bit mantissa holds.
namespace layout = transaction_layout;
static_assert(layout::amount.width <= 11 && layout::unitPrice.width <= 9 && layout::commission.width <= 9 &&
              layout::earnings.width <= 9);

// Plain figures' value at the sign it has: all a light tally asks of it.
ExactDecimal signOfProduct(const ExactDecimal& a, const ExactDecimal& b) {
  if (a.isZero() || b.isZero()) return {};
  return ExactDecimal(a.negative() != b.negative() ? -1 : 1);
}

std::string_view fieldOf(std::string_view record, const Field& field) {
  return record.substr(static_cast<std::size_t>(field.offset), static_cast<std::size_t>(field.width));
}

}  // namespace

std::string_view TransactionReader::stored(long n) {
  constexpr auto kLength = static_cast<std::size_t>(TransactionRecord::kLength);
  if (!investment_.inFile) return std::string_view(investment_.records).substr(static_cast<std::size_t>(n - 1) * kLength, kLength);
  const auto count = static_cast<std::size_t>(investment_.transactionCount());
  if (blockFirst_ == 0 || n < blockFirst_ || n >= blockFirst_ + static_cast<long>(blockBytes_ / kLength)) {
    const RecordsInFile& file = *investment_.inFile;
    const std::size_t records = std::min(blockRecords_, count - static_cast<std::size_t>(n - 1));
    // Room for the largest block this file needs, left uninitialised:
    // every byte of it is read into before it is used.
    if (!block_) block_ = std::make_unique_for_overwrite<char[]>(std::min(blockRecords_, count) * kLength);
    blockBytes_ = records * kLength;
    if (!file_) file_.emplace(*file.directory, file.entry, file.identity, file.what);
    file_->readAt(static_cast<off_t>(n - 1) * TransactionRecord::kLength, block_.get(), blockBytes_);
    blockFirst_ = n;
    // A file read whole is never read again.
    if (records == count) file_.reset();
  }
  return std::string_view(block_.get() + static_cast<std::size_t>(n - blockFirst_) * kLength, kLength);
}

bool TransactionReader::figures(long n, std::string_view stored, ExportedTransaction& x, bool* plain) const {
  namespace t = transaction_layout;
  const std::string_view date = fieldOf(stored, t::date);
  if (isDeleted(date)) return false;
  x.record = n;
  const auto key = transactionDateKey(date);
  if (!key)
    throw ExportError(where(n) + " has the date " + unprintableAsQuestionMarks(date) +
                      ", which is no day of the calendar; correct the record and export again");
  x.date = *key;
  const bool allPlain = numbers(n, stored, x);
  if (plain) *plain = allPlain;
  return true;
}

bool TransactionReader::numbers(long n, std::string_view stored, ExportedTransaction& x) const {
  namespace t = transaction_layout;
  try {
    TransactionFigures& v = x.values;
    // Each read, whatever the one before found.
    bool plain = storedDecimal(fieldOf(stored, t::amount), Precision::Double, x.units, v.amount);
    plain &= storedDecimal(fieldOf(stored, t::unitPrice), Precision::Double, x.unitPrice, v.unitPrice);
    plain &= storedDecimal(fieldOf(stored, t::commission), Precision::Single, x.commission, v.commission);
    plain &= storedDecimal(fieldOf(stored, t::earnings), Precision::Double, x.earnings, v.earnings);
    return plain;
  } catch (const DecimalOutOfRange&) {
    throw ExportError(where(n) + " holds a number too large to export");
  }
}

bool TransactionReader::check(long n) {
  // A plain figure always reads: only a record with another is read whole
  // (or one with no day of the calendar, to be named).
  std::uint32_t date = 0;
  switch (look(n, date)) {
    case Look::Deleted:
      return false;
    case Look::Plain:
      return true;
    case Look::Other:
      break;
  }
  ExportedTransaction x;
  return figures(n, stored(n), x);  // the record is still in the block look read
}

bool TransactionReader::read(long n, ExportedTransaction& x, bool withPostings) {
  if (!figures(n, stored(n), x)) return false;
  entry(x, withPostings);
  return true;
}

namespace {

bool holdsNonZeroDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c - '1') <= 8; });
}

// Whether a minus is among the bytes of `text`, eight at a time.
bool holdsMinus(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  auto holds = [&](const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    word ^= kOnes * '-';
    return ((word - kOnes) & ~word & kHighs) != 0;
  };
  if (text.size() < 8) return std::find(text.begin(), text.end(), '-') != text.end();
  // The first eight and the last eight, which overlap for a field of up to 16.
  static_assert(transaction_layout::amount.width <= 16 && transaction_layout::unitPrice.width <= 16 &&
                transaction_layout::earnings.width <= 16);
  return holds(text.data()) || holds(text.data() + text.size() - 8);
}

}  // namespace

TransactionReader::Look TransactionReader::look(long n, std::uint32_t& date) {
  namespace t = transaction_layout;
  const std::string_view record = stored(n);
  const std::string_view dateText = fieldOf(record, t::date);
  if (isDeleted(dateText)) return Look::Deleted;
  const auto key = transactionDateKey(dateText);
  if (!key || !ExactDecimal::isPlain(fieldOf(record, t::amount), plainDigits(Precision::Double)) ||
      !ExactDecimal::isPlain(fieldOf(record, t::unitPrice), plainDigits(Precision::Double)) ||
      !ExactDecimal::isPlain(fieldOf(record, t::commission), plainDigits(Precision::Single)) ||
      !ExactDecimal::isPlain(fieldOf(record, t::earnings), plainDigits(Precision::Double)))
    return Look::Other;
  date = *key;
  return Look::Plain;
}

bool TransactionReader::mayPostToIncome(long n) { return holdsNonZeroDigit(fieldOf(stored(n), transaction_layout::earnings)); }

bool TransactionReader::mayPostToCommissions(long n) {
  return holdsNonZeroDigit(fieldOf(stored(n), transaction_layout::commission));
}

bool TransactionReader::mayPostToConversion(long n) {
  namespace t = transaction_layout;
  const std::string_view record = stored(n);
  return holdsMinus(fieldOf(record, t::amount)) || holdsMinus(fieldOf(record, t::unitPrice)) ||
         holdsMinus(fieldOf(record, t::earnings));
}

bool TransactionReader::tally(long n, ExportedTransaction& x, PostingTally& tally) {
  bool plain = false;
  if (!figures(n, stored(n), x, &plain)) return false;
  entry(x, false, &tally, plain);
  return true;
}

void TransactionReader::readAgain(long n, std::uint32_t date, ExportedTransaction& x) {
  x.record = n;
  x.date = date;
  numbers(n, stored(n), x);
  entry(x, true);
}

void TransactionReader::entry(ExportedTransaction& x, bool withPostings, PostingTally* tally, bool plain) {
  const long n = x.record;
  x.closes = false;
  const auto value = transactionValue(x.values, investment_.type, reinvests_);
  try {
    Postings p(investment_, withPostings ? &x.postings : nullptr, tally, plain);
    ExactDecimal added;
    bool earningsSpent = false;
    if (value && value->amount != 0) {
      if (value->impliedByEarnings) {
        added = !x.units.isZero() ? x.units
                : dollarType_     ? x.earnings
                : p.counting()    ? ExactDecimal::rounded(value->amount, kImpliedUnitPlaces)
                                  : impliedUnitsSign(value->amount);
        if (!added.isZero()) {
          p.acquire(added, x.earnings, std::nullopt, income_);
          earningsSpent = true;
        }
      } else {
        added = x.units;
        const ExactDecimal price = dollarType_ ? ExactDecimal(1) : x.unitPrice;
        if (p.counting()) p.acquire(added, p.sumsCash() ? added * price : signOfProduct(added, price), price);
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
      if (p.counting()) netInvested_ += added;
      if (value->commission != 0 && isClosingMarker(value->commission)) {
        x.closes = true;
        if (!netInvested_.isZero()) {
          p.units(-netInvested_, CostKind::PerUnit, ExactDecimal(1));
          p.dollars(a::kGains, netInvested_);
        }
        netInvested_ = {};
      }
    }
    x.kind = kindOf(x, value, added, earningsSpent, dollarType_);
    p.finish();
    if (tally) p.countUnits();
  } catch (const DecimalOutOfRange&) {
    throw ExportError(where(n) + " holds a number too large to export");
  }
  if (!withPostings) x.postings.clear();
}

std::vector<ExportedTransaction> exportedTransactions(const InvestmentSnapshot& investment) {
  TransactionReader reader(investment);
  std::vector<ExportedTransaction> out;
  ExportedTransaction x;
  for (long n = 1; n <= investment.transactionCount(); ++n)
    if (reader.read(n, x)) {
      x.isoDate.clear();
      appendIsoDate(x.isoDate, x.date);
      out.push_back(x);
    }
  return out;
}

}  // namespace kav
