// The cash flows of one investment by calendar month, built from its
// transaction records, and the holding period they are discounted over.
// No screens and no files: the run feeds the records in and reports what
// comes out, and a test can do the same.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/investment_files.h"
#include "irr/holding_dates.h"

namespace kav {

// Longest holding period computed: the whole century window.
constexpr int kLongestHoldingMonths = 1200;

// The first pass over a data file: the last record not marked deleted, and
// the first such record whose date is not a proper date.
struct LastRecordScan {
  long lastRecordNumber = 0;  // 0 when every record is deleted or there is none
  std::string lastRecordDate;
  long improperDateRecord = 0;  // 0 when every date is proper

  // Records in order, deleted ones included; a record's texts or its
  // bytes where they lie, read alike.
  void add(long number, const TransactionRecord& record) { addDate(number, record.date); }
  void add(long number, const TransactionView& record) { addDate(number, record.date()); }

 private:
  void addDate(long number, std::string_view date);
};

// What the building needs to know before the first record.
struct CashFlowTerms {
  bool dollarType = false;  // every unit price is taken as 1
  bool reinvested = false;  // earnings never enter the flows or the total
  float presentValue = 0;   // the value at the end date
  long lastRecordNumber = 0;
  // The end date is, as text, the last record's date: the value then goes
  // into that record's month instead of being discounted separately.
  bool endOnLastRecordDate = false;
};

struct CashFlows {
  // Net cash flow by month offset from record 1's month; entries 0 and 1
  // always exist. Entry 0 is not discounted: the first month's figures are
  // kept apart below.
  std::vector<float> monthly = std::vector<float>(2, 0.0f);
  double firstMonthInvestment = 0;
  float firstMonthEarnings = 0;
  float firstMonthExpenses = 0;
  double totalInflow = 0;  // everything received less expenses, the value included
  int lastMonthOffset = 0;
  CalendarMonth lastMonth;  // month of the last record taken
  float presentValue = 0;
  bool presentValueInLastMonth = false;
};

struct CashFlowFailure {
  enum class Kind { RecordOneDeleted, ImproperDate, OutOfSequence };
  Kind kind;
  long record = 0;   // the record where it showed
  long earlier = 0;  // OutOfSequence: the record taken before it
};

class CashFlowBuilder {
 public:
  explicit CashFlowBuilder(const CashFlowTerms& terms);

  // Records 1 to the last record's number, in order. After a failure the
  // flows are incomplete and no more records may be added. A record's
  // texts or its bytes where they lie, read alike.
  std::optional<CashFlowFailure> add(long number, const TransactionRecord& record);
  std::optional<CashFlowFailure> add(long number, const TransactionView& record);
  const CashFlows& flows() const { return flows_; }

 private:
  // Both forms by the same steps: only the figures a record adds are read.
  template <class Record>
  std::optional<CashFlowFailure> take(long number, std::string_view date, const Record& record);

  CashFlowTerms terms_;
  CashFlows flows_;
  CalendarMonth firstMonth_;
  long previousRecord_ = 0;
};

struct HoldingPeriod {
  int endMonthOffset = 0;  // months from record 1's month to the end date's
  int loopMonths = 1;      // months discounted in the search
};

enum class HoldingRefusal { TotalLoss, SameMonth, TooLong };

// The checks after the building and the end month's offset. `endMonth` is
// not earlier than the last record's month (the run refuses that first).
std::variant<HoldingPeriod, HoldingRefusal> holdingPeriod(const CashFlows& flows, const CalendarMonth& endMonth);

// A double narrowed to single precision; beyond its range it is infinite.
// Inline: the search narrows every power it takes.
inline float singlePrecision(double value) {
  // A conversion out of range is undefined; an overflow here means a
  // corrupt record, and the search refuses what is not finite.
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (value > kLargest) return std::numeric_limits<float>::infinity();
  if (value < -kLargest) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

}  // namespace kav
