// The transactions of one investment as an accounting journal sees them:
// each live record with its kind, its stored figures and the postings that
// move units and dollars between the accounts below. Shared by the
// journal and the CSV export, so both tell the same story.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/account_snapshot.h"
#include "export/exact_decimal.h"
#include "export/read_only_records.h"
#include "portfolio/valuation.h"

namespace kav {

namespace journal_accounts {
inline constexpr std::string_view kCash = "assets:cash";
inline constexpr std::string_view kCommissions = "expenses:commissions";
// What is left of a dollar investment when it is closed: a loss shows as a
// positive amount, a gain as a negative one.
inline constexpr std::string_view kGains = "income:gains";
// The other side of units taken in at a negative price, which a cost
// cannot say.
inline constexpr std::string_view kConversion = "equity:conversion";
inline constexpr std::string_view kInvestmentsPrefix = "assets:investments:";
inline constexpr std::string_view kDollars = "$";
}  // namespace journal_accounts

// "assets:investments:S1".
std::string investmentAccount(std::string_view fileName);
// Dividends for stocks, interest for bonds and fixed investments, other
// income for appreciable ones.
std::string_view incomeAccount(InvestmentType type);

enum class CostKind { None, PerUnit, Total };

// The account and commodity are views of constants or of the investment's
// snapshot, which outlives them.
struct Posting {
  std::string_view account;
  ExactDecimal quantity;
  std::string_view commodity;  // "$", or the investment's file name for its units
  CostKind cost = CostKind::None;
  ExactDecimal price;  // in dollars, per unit or for all the units
};

struct ExportedTransaction {
  long record = 0;
  std::uint32_t date = 0;  // YYYYMMDD
  std::string isoDate;      // filled by exportedTransactions only
  std::string_view kind;  // "buy", "sell", "income", "reinvested income", ...
  bool closes = false;    // the closing marker of a dollar investment
  // The figures as stored, read with the format's rules, and the same
  // figures as the valuation pass reads them, read once for both.
  ExactDecimal units, unitPrice, commission, earnings;
  TransactionFigures values;
  std::vector<Posting> postings;  // left empty when not asked for
};

// What the journal needs of an investment's postings before it writes the
// first entry: the units they add up to in its own account, and the other
// accounts they post to.
struct PostingTally {
  ExactDecimal units;
  std::vector<std::string_view> accounts;  // each once, as first posted to
};

// Reads the records of one investment one at a time, into one transaction
// whose storage is used again. The closing of a dollar investment writes
// off what was invested since the last closing, counted in record order;
// a reader that goes through the records in another order is told that
// sum with resumeAt before each closing record.
class TransactionReader {
 public:
  // Records left in their file are read in blocks of about `blockBytes`:
  // large for a reader that goes through them in order, small where many
  // readers are open at once.
  static constexpr std::size_t kSequentialBlock = 64 * 1024;
  explicit TransactionReader(const InvestmentSnapshot& investment, std::size_t blockBytes = kSequentialBlock);

  // Record n (from 1): false when it is deleted. ExportError for a date
  // that names no day of the calendar or a number too large to hold
  // exactly; the message names the record. Without the postings the
  // figures are all that can fail, and the net invested is not kept.
  bool read(long n, ExportedTransaction& out, bool withPostings = true);
  // Record n again, as read before, which found it live on `date`: the
  // date is not looked at again.
  void readAgain(long n, std::uint32_t date, ExportedTransaction& out);
  // The checks that reading without the postings makes: false when deleted.
  bool check(long n);
  // Record n read as with its postings, which are counted into `tally`
  // rather than listed: false when deleted. It refuses what reading with
  // the postings refuses, with the same words, and units that add up to
  // more than can be held; the sums that decide only whether cash moves
  // are left out once cash is known to move and the figures are plain,
  // as no such sum of plain figures can fail.
  bool tally(long n, ExportedTransaction& out, PostingTally& tally);

  // What a look at record n tells without reading its figures: whether it
  // is deleted, or live with plain figures only (each figure then reads,
  // and no arithmetic on plain figures can fail), with its date. Other for
  // anything else (a date that names no day of the calendar among them),
  // which only a reading tells.
  enum class Look { Deleted, Plain, Other };
  Look look(long n, std::uint32_t& date);
  // Whether plain record n of an investment in units may post to an
  // account besides cash and the investment's: a plain figure without a
  // digit but 0 is zero, one without a minus is not negative. Earnings go
  // to income whether spent or not, a commission to its expense, and units
  // meet the conversion account only at a negative price or against
  // earnings of the other sign.
  bool mayPostToIncome(long n);
  bool mayPostToCommissions(long n);
  bool mayPostToConversion(long n);

  // Records left in their file are read through it, opened at the first
  // block and kept open until released (or the reader ends); it is opened
  // again for a block read after that. A file read whole in one block is
  // closed at once.
  bool holdsFile() const { return file_.has_value(); }
  void release() { file_.reset(); }

  const ExactDecimal& netInvested() const { return netInvested_; }
  void resumeAt(const ExactDecimal& netInvested) { netInvested_ = netInvested; }

 private:
  std::string where(long n) const;
  std::string_view stored(long n);
  // The date and the figures of record n into `out`; `plain` tells whether
  // every figure was plain.
  bool figures(long n, std::string_view stored, ExportedTransaction& out, bool* plain = nullptr) const;
  bool numbers(long n, std::string_view stored, ExportedTransaction& out) const;
  // The kind and postings of the transaction whose figures `out` holds,
  // listed, counted into `tally` or neither.
  void entry(ExportedTransaction& out, bool withPostings, PostingTally* tally = nullptr, bool plain = false);

  const InvestmentSnapshot& investment_;
  bool dollarType_;
  bool reinvests_;
  std::string_view income_;
  std::size_t blockRecords_;
  std::optional<OpenRecordFile> file_;
  std::unique_ptr<char[]> block_;  // records of a file read in blocks
  std::size_t blockBytes_ = 0;  // of the block read last
  long blockFirst_ = 0;  // the number of the block's first record; 0 for none
  ExactDecimal netInvested_;  // dollar types, since the last closing
};

// Every record of the investment that is not deleted, in record order.
// The postings point into the investment, which must outlive them.
std::vector<ExportedTransaction> exportedTransactions(const InvestmentSnapshot& investment);
std::vector<ExportedTransaction> exportedTransactions(const InvestmentSnapshot&& investment) = delete;

}  // namespace kav
